/*
 * Fills a caller's struct from JSON in two steps: JsonText yields a tree, then Fill decodes it
 * against the field table and applies the result. Either step can fail and set the error message.
 */
#include "engine/resources/Record.h"

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/FieldDecoder.h"

namespace engine {

namespace {
bool Fill(const nlohmann::json& j, const std::string& file, const FieldTable& table, void* record,
          std::string& error) {
    DecodeContext ctx;
    ctx.file = file;
    RecordData data;
    // Everything is decoded into data before the record is touched, so a value that fails to
    // decode leaves the record as it was.
    if (!FieldDecoder::Record(j, table, "", ctx, data)) {
        error = ctx.error;
        return false;
    }
    FieldDecoder::Apply(data, record, nullptr);
    return true;
}
} // namespace

bool RecordReader::Parse(const std::string& text, const std::string& file, const FieldTable& table,
                         void* record, std::string& error) {
    auto j = JsonText::Parse(text, file, error);
    return j && Fill(*j, file, table, record, error);
}

bool RecordReader::Load(const std::string& path, const FieldTable& table, void* record, std::string& error,
                        bool& missing) {
    std::string file;
    auto j = JsonText::Load(path, file, error, missing);
    return j && Fill(*j, file, table, record, error);
}

namespace reflection {
void ReportRecordError(const std::string& message, bool missing, std::string* error) {
    // A caller that passed a string gets the message even for a missing file; only the log leaves
    // that case out.
    if (error) {
        *error = message;
    } else if (!missing) {
        Log::Error(message);
    }
}
} // namespace reflection

} // namespace engine
