/*
 * Turns an analytics file into typed events, one JSON object a line. ReadAnalyticsFile loads the
 * whole text through ReadRegularFile, splits it at line breaks and hands each line to Parse; a
 * rejected line is counted and reading goes on, so one bad line costs only itself.
 */
#include "engine/services/AnalyticsFileReader.h"

#include "engine/storage/RegularFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace engine {

namespace {

std::optional<AnalyticsLine> Parse(const std::string& text) {
    // With exceptions off, broken JSON gives a discarded value, which the object check then
    // rejects.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    for (const char* field : {"time", "run", "event", "key", "type"})
        if (!j.contains(field) || !j[field].is_string()) return std::nullopt;
    AnalyticsLine line{j["time"], j["run"], j["event"], j["key"], {}};
    const std::string type = j["type"];
    // A missing "value" becomes null here and matches neither type below, so the line is rejected.
    const nlohmann::json& value = j["value"];
    if (type == "string" && value.is_string())
        line.value = value.get<std::string>();
    else if (type == "int" && value.is_number_integer())
        line.value = value.get<int64_t>();
    else
        return std::nullopt;
    return line;
}

} // namespace

AnalyticsFileContent ReadAnalyticsFile(const std::filesystem::path& path) {
    AnalyticsFileContent content;
    FileText file = ReadRegularFile(path, kMaxAnalyticsFileBytes);
    content.opened = file.ok();
    content.problem = file.Problem();
    if (file.status == FileText::Status::TooLarge)
        content.problem += " (over " + std::to_string(kMaxAnalyticsFileBytes >> 20) + " MB)";
    std::istringstream in(file.text);
    std::string text;
    while (std::getline(in, text)) {
        // Blank lines are not counted as skipped.
        if (text.empty()) continue;
        if (auto line = Parse(text))
            content.lines.push_back(std::move(*line));
        else
            ++content.skipped;
    }
    return content;
}

} // namespace engine
