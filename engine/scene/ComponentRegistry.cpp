/*
 * Keeps registered component classes findable by name and by C++ type. byName owns the entries and
 * byType points into them, so Add must update both together.
 */
#include "engine/scene/ComponentRegistry.h"

#include <unordered_map>

namespace engine {

namespace {
struct Tables {
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Tables& Registered() {
    static Tables tables;
    return tables;
}
} // namespace

void ComponentRegistry::Add(ComponentType type) {
    Tables& t = Registered();
    // A new name gets an empty pointer here, which the test below tells from a name being
    // replaced.
    auto& entry = t.byName[type.name];
    // Replaced in place: parsed templates keep pointers to their component types.
    if (entry) {
        // The old class's key must go before the entry is overwritten, while entry->type still
        // names it.
        t.byType.erase(entry->type);
        *entry = std::move(type);
    } else {
        entry = std::make_unique<ComponentType>(std::move(type));
    }
    // A class registered under two names is found by type under the later one.
    t.byType[entry->type] = entry.get();
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& byName = Registered().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    auto& byType = Registered().byType;
    auto it = byType.find(std::type_index(type));
    return it == byType.end() ? nullptr : it->second;
}

} // namespace engine
