/*
 * Writes each attribution call as one JSON line, in the order the calls are made. The calls share
 * a head with time, run and call name, to which each adds its own fields before the line joins the
 * batch.
 */
#include "engine/services/AttributionFileSink.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

nlohmann::json Line(const std::string& runId, const char* call) {
    return {{"time", UtcTimestamp()}, {"run", runId}, {"call", call}};
}

std::string Text(const nlohmann::json& line) {
    // Compact output, so no line break can split the record; invalid UTF-8 is replaced rather than
    // thrown on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

AttributionFileSink::AttributionFileSink(std::filesystem::path path, std::string runId,
                                         std::uintmax_t sizeLimit, JsonLinesFile::SteadyClock clock)
    : runId_(std::move(runId)), file_(std::move(path), sizeLimit, std::move(clock)) {}

void AttributionFileSink::Init(const std::string& devKey, const std::string& appId) {
    nlohmann::json line = Line(runId_, "init");
    line["appId"] = appId;
    // Records merely whether a key was given, so its text stays out of the file.
    line["devKeySet"] = !devKey.empty();
    file_.Append(Text(line));
}

void AttributionFileSink::Start() {
    file_.Append(Text(Line(runId_, "start")));
}

void AttributionFileSink::SendEvent(const std::string& event,
                                    const std::map<std::string, std::string>& values) {
    nlohmann::json line = Line(runId_, "event");
    line["event"] = event;
    line["values"] = values;
    file_.Append(Text(line));
}

} // namespace engine
