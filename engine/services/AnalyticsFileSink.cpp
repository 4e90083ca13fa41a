/*
 * Turns each analytics event into one JSON object and appends it to a batched line file. The two
 * overloads differ in the type tag, which tells a reader how to take the value back.
 */
#include "engine/services/AnalyticsFileSink.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

nlohmann::json Line(const std::string& runId, const std::string& event, const std::string& key) {
    return {{"time", UtcTimestamp()}, {"run", runId}, {"event", event}, {"key", key}};
}

} // namespace

AnalyticsFileSink::AnalyticsFileSink(std::filesystem::path path, std::string runId, std::uintmax_t sizeLimit,
                                     JsonLinesFile::SteadyClock clock)
    : runId_(std::move(runId)), file_(std::move(path), sizeLimit, std::move(clock)) {}

void AnalyticsFileSink::LogEvent(const std::string& event, const std::string& key, const std::string& value) {
    nlohmann::json line = Line(runId_, event, key);
    line["type"] = "string";
    line["value"] = value;
    // Indent -1 keeps the object on one line, as the file format needs. The replace handler
    // substitutes invalid UTF-8, where the default would throw out of a logging call.
    file_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsFileSink::LogEvent(const std::string& event, const std::string& key, int64_t value) {
    nlohmann::json line = Line(runId_, event, key);
    line["type"] = "int";
    line["value"] = value;
    file_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace engine
