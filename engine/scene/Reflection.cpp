/*
 * Looks up reflected fields by name and keeps a process-wide table of enum value names, keyed by
 * the enum's type.
 */
#include "engine/scene/Reflection.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, std::vector<std::string>>& EnumTable() {
    static std::unordered_map<std::type_index, std::vector<std::string>> table;
    return table;
}
} // namespace

const FieldInfo* FindField(const FieldTable& table, const std::string& name) {
    // With duplicate names the first field added wins.
    for (const FieldInfo& f : table)
        if (f.name == name) return &f;
    return nullptr;
}

void Enums::Register(const std::type_info& type, std::vector<std::string> names) {
    // Registering an enum again replaces its names, also behind pointers already returned by
    // Names.
    EnumTable()[std::type_index(type)] = std::move(names);
}

const std::vector<std::string>* Enums::Names(const std::type_info& type) {
    auto it = EnumTable().find(std::type_index(type));
    return it == EnumTable().end() ? nullptr : &it->second;
}

} // namespace engine
