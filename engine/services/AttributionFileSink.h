#pragma once

#include "engine/services/AttributionService.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

// The attribution service as a local file: one JSON line a call with the wall-clock time, the
// run's id and the call ("init" with the app id, "start", "event" with the event and its map).
// The developer key is never written.
class AttributionFileSink : public AttributionService {
public:
    AttributionFileSink(std::filesystem::path path, std::string runId,
                        std::uintmax_t sizeLimit = JsonLinesFile::kDefaultSizeLimit,
                        JsonLinesFile::SteadyClock clock = {});

    void Init(const std::string& devKey, const std::string& appId) override;
    void Start() override;
    void SendEvent(const std::string& event, const std::map<std::string, std::string>& values) override;
    void Flush() override { file_.Flush(); }
    void Tick() override { file_.Tick(); }

private:
    std::string runId_;
    JsonLinesFile file_;
};

} // namespace engine
