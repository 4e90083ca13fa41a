#pragma once

#include "engine/scene/Reflection.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Engine-internal: checks JSON values against reflected field types and keeps them decoded, so
// a template is checked once and each copy is set from ready values.

struct FieldValueData;
// One field of a record and its value; a named pair, so the type is complete before a value
// holding a record of them is (as every standard library needs).
struct RecordEntry;
using RecordData = std::vector<RecordEntry>;

// A reference by path, kept as a slot of the tree's reference table until the tree is built.
struct RefSlot {
    int slot = -1; // -1: none
};

struct FieldValueData {
    std::variant<long long, double, bool, std::string, Vec2, Vec3, Color, RefSlot,
                 std::shared_ptr<const Sprite>, std::shared_ptr<AudioClip>, std::shared_ptr<const Template>,
                 std::shared_ptr<const ModelMesh>, std::vector<FieldValueData>, RecordData>
        value;
};

struct RecordEntry {
    const FieldInfo* first = nullptr;
    FieldValueData second;
};

// A reference waiting for the whole tree: its path, the object it starts from and, once
// resolved, the object it names.
struct PendingRef {
    std::string path;
    int owner = -1;
    const FieldType* type = nullptr;
    std::string place;
    int target = -1;
    // The node an included file was placed at: its absolute paths start there.
    int base = -1;
};

struct DecodeContext {
    std::string file;
    std::string error;
    // Where references go; null where references make no sense (content records).
    std::vector<PendingRef>* refs = nullptr;
    int owner = -1;
    int base = -1;
    // Scene files reject members that name no field; content records skip them.
    bool strict = false;
};

class FieldDecoder {
public:
    // `place` names the value in messages: "levels[3].modelScale", "/Canvas/Button: Image.color".
    static bool Value(const nlohmann::json& j, const FieldType& type, const std::string& place,
                      DecodeContext& ctx, FieldValueData& out);
    static bool Record(const nlohmann::json& j, const FieldTable& table, const std::string& place,
                       DecodeContext& ctx, RecordData& out);
    // Sets the decoded fields on `owner`; `refs` holds the built object of each reference slot.
    static void Apply(const RecordData& data, void* owner, const std::vector<GameObject*>* refs);

private:
    static bool Fail(DecodeContext& ctx, const std::string& place, const std::string& reason);
};

} // namespace engine
