#pragma once

#include "engine/services/AnalyticsService.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

// The analytics service as a local file: one JSON line an event with the wall-clock time, the
// run's id, the event, the key, the value's type ("string" or "int") and the value.
class AnalyticsFileSink : public AnalyticsService {
public:
    AnalyticsFileSink(std::filesystem::path path, std::string runId,
                      std::uintmax_t sizeLimit = JsonLinesFile::kDefaultSizeLimit,
                      JsonLinesFile::SteadyClock clock = {});

    void LogEvent(const std::string& event, const std::string& key, const std::string& value) override;
    void LogEvent(const std::string& event, const std::string& key, int64_t value) override;
    void Flush() override { file_.Flush(); }
    void Tick() override { file_.Tick(); }

private:
    std::string runId_;
    JsonLinesFile file_;
};

} // namespace engine
