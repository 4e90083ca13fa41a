/*
 * Turns JSON into typed values in two stages. Value and Record call each other recursively down
 * the JSON tree, check each node against its reflected field type and store the result in a
 * variant; Apply later writes the stored values into an object through the setters of its field
 * table. The first mismatch stops decoding and leaves its message in the context. References to
 * objects are only queued during decoding and stored as slot numbers, so Apply needs the list of
 * built objects in the same slot order. FieldValue is the view the setters read through, and for
 * nested records it leads back into Apply.
 */
#include "engine/scene/FieldDecoder.h"

#include "engine/audio/Audio.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/ModelMesh.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// A number a float field can hold: beyond that range the conversion itself is undefined.
bool FitsFloat(const json& j) {
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// `out` needs room for maxCount floats. Entries past the array's own length are left untouched,
// which lets a caller preset defaults for optional trailing numbers.
bool Numbers(const json& j, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!FitsFloat(j[i])) return false;
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool HexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Checked up front because std::stoi is too lenient for this: it would read "-1" as a negative
    // number, stop early at "1g" and throw on "gg".
    if (!std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    // Alpha starts at 1 and stays so for the short form: "#FF8000" fills three parts, giving about
    // 1, 0.502, 0, 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k)
        parts[k] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool IntValue(const json& j, long long& out) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are compared before they are converted. Read straight as long long,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT_MAX)) return false;
        out = static_cast<long long>(u);
        return true;
    }
    out = j.get<long long>();
    return out >= INT_MIN && out <= INT_MAX;
}

} // namespace

// Returns false every time, so callers can record the message and leave in one statement.
bool FieldDecoder::Fail(DecodeContext& ctx, const std::string& place, const std::string& reason) {
    ctx.error = ctx.file + ": " + place + ": " + reason;
    return false;
}

bool FieldDecoder::Value(const json& j, const FieldType& type, const std::string& place, DecodeContext& ctx,
                         FieldValueData& out) {
    auto expected = [&](const std::string& what) {
        return Fail(ctx, place, "expected " + what + ", got " + JsonText::TypeName(j));
    };
    switch (type.kind) {
    case FieldKind::Int: {
        long long v = 0;
        // Tested apart from IntValue so that a wrong type and a number too large for int get
        // different messages. A number written as 3.0 is a float to the JSON library and is
        // refused here.
        if (!j.is_number_integer()) return expected("an integer");
        if (!IntValue(j, v)) return Fail(ctx, place, "integer out of range");
        out.value = v;
        return true;
    }
    case FieldKind::Float:
    case FieldKind::Double:
        if (!j.is_number()) return expected("a number");
        // The value is kept as a double for both kinds, but the setter of a float field narrows
        // it, so the range has to be checked now.
        if (type.kind == FieldKind::Float && !FitsFloat(j)) return Fail(ctx, place, "number out of range");
        out.value = j.get<double>();
        return true;
    case FieldKind::Bool:
        if (!j.is_boolean()) return expected("true or false");
        out.value = j.get<bool>();
        return true;
    case FieldKind::String:
        if (!j.is_string()) return expected("a string");
        out.value = j.get<std::string>();
        return true;
    case FieldKind::Vec2: {
        float v[2];
        if (!Numbers(j, 2, 2, v)) return expected("[x, y]");
        out.value = Vec2{v[0], v[1]};
        return true;
    }
    case FieldKind::Vec3: {
        float v[3];
        if (!Numbers(j, 3, 3, v)) return expected("[x, y, z]");
        out.value = Vec3{v[0], v[1], v[2]};
        return true;
    }
    case FieldKind::Color: {
        // Preset to 1 so that an array of three numbers gets full alpha.
        float v[4] = {1, 1, 1, 1};
        Color c;
        if (j.is_string() && HexColor(j.get<std::string>(), c)) {
            out.value = c;
            return true;
        }
        // A string that is no valid hex colour also lands here; Numbers refuses anything but an
        // array, so it gets the same message.
        if (!Numbers(j, 3, 4, v)) return expected("[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
        out.value = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    case FieldKind::Enum: {
        long long v = 0;
        // Numbers are tried before names, so an enum without registered names can still be set.
        if (IntValue(j, v)) {
            out.value = v;
            return true;
        }
        const std::vector<std::string>* names = Enums::Names(*type.cppType);
        if (!j.is_string() || !names) return expected(names ? "a name or a number" : "a number");
        std::string name = j.get<std::string>();
        for (std::size_t i = 0; i < names->size(); ++i) {
            if ((*names)[i] == name) {
                // The position in the list is the enum's value: with names "A", "B", "C", the text
                // "B" is stored as 1.
                out.value = static_cast<long long>(i);
                return true;
            }
        }
        return Fail(ctx, place, "unknown value \"" + name + "\"");
    }
    case FieldKind::Object:
    case FieldKind::Component:
        if (j.is_null()) {
            out.value = RefSlot{};
            return true;
        }
        if (!j.is_string()) return expected("a path or null");
        if (!ctx.refs) return Fail(ctx, place, "references belong in scene and template files");
        // The object may not exist yet, so only the path and its starting point are queued.
        // Keeping the address of `type` relies on field types outliving the queue, as the static
        // ones from TypeOf do.
        ctx.refs->push_back({j.get<std::string>(), ctx.owner, &type, place, -1, ctx.base});
        // The slot is the index of the entry just added: with two references already queued, this
        // one gets slot 2.
        out.value = RefSlot{static_cast<int>(ctx.refs->size()) - 1};
        return true;
    case FieldKind::Sprite:
    case FieldKind::Clip:
    case FieldKind::Template:
    case FieldKind::Mesh: {
        if (j.is_null()) {
            // Each kind stores an empty pointer of its own type, because the matching getter asks
            // the variant for exactly that alternative and would throw on another.
            if (type.kind == FieldKind::Sprite) out.value = std::shared_ptr<const Sprite>();
            if (type.kind == FieldKind::Clip) out.value = std::shared_ptr<AudioClip>();
            if (type.kind == FieldKind::Template) out.value = std::shared_ptr<const Template>();
            if (type.kind == FieldKind::Mesh) out.value = std::shared_ptr<const ModelMesh>();
            return true;
        }
        if (!j.is_string()) return expected("a resource path or null");
        std::string path = j.get<std::string>();
        if (type.kind == FieldKind::Sprite) {
            // Resources are loaded while decoding, so a missing one fails here with its place in
            // the file, and every later Apply shares the loaded pointer.
            auto sprite = Sprite::Load(path);
            if (!sprite) return Fail(ctx, place, "no sprite \"" + path + "\"");
            out.value = sprite;
        } else if (type.kind == FieldKind::Clip) {
            auto clip = Audio::LoadClip(path);
            if (!clip) return Fail(ctx, place, "no sound \"" + path + "\"");
            out.value = clip;
        } else if (type.kind == FieldKind::Mesh) {
            auto mesh = ModelMesh::Load(path);
            if (!mesh) return Fail(ctx, place, "no mesh \"" + path + "\"");
            out.value = mesh;
        } else {
            std::string error;
            auto t = Template::Load(path, &error);
            if (!t) return Fail(ctx, place, "template \"" + path + "\": " + error);
            out.value = t;
        }
        return true;
    }
    case FieldKind::Array: {
        if (!j.is_array()) return expected("an array");
        // Sized in advance so that each element is decoded directly into its final position.
        std::vector<FieldValueData> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Value(j[i], *type.element, place + "[" + std::to_string(i) + "]", ctx, items[i]))
                return false;
        out.value = std::move(items);
        return true;
    }
    case FieldKind::Record: {
        RecordData record;
        // The table is fetched through a function only now, not when the type is described, so a
        // record may hold an array of its own type.
        if (!Record(j, type.table(), place, ctx, record)) return false;
        out.value = std::move(record);
        return true;
    }
    }
    return Fail(ctx, place, "unsupported field");
}

// Fields are appended as they are decoded, so after a failure `out` still holds those before the
// bad one. Members absent from the JSON get no entry, and Apply then leaves the object's own
// defaults in place.
bool FieldDecoder::Record(const json& j, const FieldTable& table, const std::string& place,
                          DecodeContext& ctx, RecordData& out) {
    if (!j.is_object())
        return Fail(ctx, place.empty() ? "top" : place, "expected an object, got " + JsonText::TypeName(j));
    for (const auto& [key, value] : j.items()) {
        // Builds the path shown in messages: place "levels[3]" and key "modelScale" give
        // "levels[3].modelScale", while at the top the key stands alone.
        std::string where = place.empty() ? key : place + "." + key;
        const FieldInfo* field = FindField(table, key);
        if (!field) {
            if (ctx.strict) return Fail(ctx, where, "no such field");
            continue;
        }
        // Content records treat null like an absent member.
        if (value.is_null() && !ctx.strict) continue;
        FieldValueData data;
        if (!Value(value, *field->type, where, ctx, data)) return false;
        // Only a pointer to the field is kept, so the table must outlive the record; those from
        // TableOf are static.
        out.emplace_back(field, std::move(data));
    }
    return true;
}

// `owner` must be of the class whose table the data was decoded with, since the setters cast the
// bare pointer without a check. The data is only read, so it can be applied to many objects.
void FieldDecoder::Apply(const RecordData& data, void* owner, const std::vector<GameObject*>* refs) {
    for (const auto& [field, value] : data)
        field->assign(owner, FieldValue(value, refs));
}

// ---- FieldValue ----

long long FieldValue::AsInt() const {
    // Serves int and enum fields alike. As with the other getters, std::get throws
    // std::bad_variant_access if the value holds a different type.
    return std::get<long long>(data_->value);
}
double FieldValue::AsNumber() const {
    return std::get<double>(data_->value);
}
bool FieldValue::AsBool() const {
    return std::get<bool>(data_->value);
}
const std::string& FieldValue::AsString() const {
    return std::get<std::string>(data_->value);
}
Vec2 FieldValue::AsVec2() const {
    return std::get<Vec2>(data_->value);
}
Vec3 FieldValue::AsVec3() const {
    return std::get<Vec3>(data_->value);
}
Color FieldValue::AsColor() const {
    return std::get<Color>(data_->value);
}

GameObject* FieldValue::AsObject() const {
    int slot = std::get<RefSlot>(data_->value).slot;
    // Slot -1 stands for a null in the file. Any other slot is used as an index unchecked, so
    // `refs_` must have an entry for every queued reference, in queue order.
    if (slot < 0 || !refs_) return nullptr;
    return (*refs_)[static_cast<std::size_t>(slot)];
}

std::shared_ptr<const Sprite> FieldValue::AsSprite() const {
    return std::get<std::shared_ptr<const Sprite>>(data_->value);
}
std::shared_ptr<const ModelMesh> FieldValue::AsMesh() const {
    return std::get<std::shared_ptr<const ModelMesh>>(data_->value);
}
std::shared_ptr<AudioClip> FieldValue::AsClip() const {
    return std::get<std::shared_ptr<AudioClip>>(data_->value);
}
std::shared_ptr<const Template> FieldValue::AsTemplate() const {
    return std::get<std::shared_ptr<const Template>>(data_->value);
}

std::size_t FieldValue::Size() const {
    return std::get<std::vector<FieldValueData>>(data_->value).size();
}

FieldValue FieldValue::At(std::size_t index) const {
    // The element view points into this value's storage and must not outlive it. Passing `refs_`
    // on lets references inside arrays resolve.
    return {std::get<std::vector<FieldValueData>>(data_->value)[index], refs_};
}

void FieldValue::FillRecord(void* record) const {
    // Writes into the existing nested record, so members the file did not mention keep their
    // current values.
    FieldDecoder::Apply(std::get<RecordData>(data_->value), record, refs_);
}

} // namespace engine
