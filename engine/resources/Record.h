#pragma once

#include "engine/scene/Reflection.h"

#include <optional>
#include <string>

namespace engine {

// Content records: plain structs filled from JSON files by field name (exact, case included).
//
//     struct ModelData {
//         int id;
//         std::string sprite;
//         static void Reflect(engine::Fields<ModelData>& f) { f.Add("id", &ModelData::id).Add("sprite",
//         &ModelData::sprite); }
//     };
//     struct ModelConfig {
//         std::vector<ModelData> model;
//         static void Reflect(engine::Fields<ModelConfig>& f) { f.Add("model", &ModelConfig::model); }
//     };
//     auto config = engine::LoadRecord<ModelConfig>("Config/ModelConfig");
//
// Members absent from the file (or null) leave their field at zero or empty; members with no
// field are skipped. A value of the wrong type, or a file that is not valid JSON, fails the whole
// read with a message naming the file and the place ("levels[3].modelScale", or line and column).
class RecordReader {
public:
    // Fills `record` (described by `table`) from JSON text; `file` names it in messages.
    static bool Parse(const std::string& text, const std::string& file, const FieldTable& table, void* record,
                      std::string& error);
    // Reads the resource `path` (".json"). A missing file gives false with `missing` set.
    static bool Load(const std::string& path, const FieldTable& table, void* record, std::string& error,
                     bool& missing);
};

// None when the resource is missing or bad. A bad file's message goes to `error`, or to the log
// when no `error` is given.
template <class T> std::optional<T> LoadRecord(const std::string& path, std::string* error = nullptr);

template <class T>
std::optional<T> ParseRecord(const std::string& text, const std::string& file, std::string* error = nullptr);

namespace reflection {
// Hands a failed read's message to the caller, or logs it when the caller took none; a missing
// file is not logged.
void ReportRecordError(const std::string& message, bool missing, std::string* error);
} // namespace reflection

template <class T> std::optional<T> LoadRecord(const std::string& path, std::string* error) {
    T record{};
    std::string message;
    bool missing = false;
    if (RecordReader::Load(path, TableOf<T>(), &record, message, missing)) return record;
    reflection::ReportRecordError(message, missing, error);
    return std::nullopt;
}

template <class T>
std::optional<T> ParseRecord(const std::string& text, const std::string& file, std::string* error) {
    T record{};
    std::string message;
    if (RecordReader::Parse(text, file, TableOf<T>(), &record, message)) return record;
    reflection::ReportRecordError(message, false, error);
    return std::nullopt;
}

} // namespace engine
