/*
 * Hands each Object a registry slot and a generation at construction and takes the slot back at
 * destruction, so a stored pair can be checked for liveness without touching the object.
 */
#include "engine/scene/Object.h"

namespace engine {

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

Object* ObjectRegistry::Lookup(uint32_t slot, uint32_t generation) {
    auto& entries = Entries();
    if (slot >= entries.size()) return nullptr;
    const Entry& e = entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

Object::Object() {
    auto& entries = ObjectRegistry::Entries();
    auto& free = ObjectRegistry::FreeSlots();
    if (free.empty()) {
        slot_ = static_cast<uint32_t>(entries.size());
        entries.push_back({});
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    entries[slot_].object = this;
    generation_ = entries[slot_].generation;
}

Object::~Object() {
    auto& e = ObjectRegistry::Entries()[slot_];
    e.object = nullptr;
    // Generation 0 is reserved for "no object".
    if (++e.generation == 0) e.generation = 1;
    // If slot 4 dies at generation 1, its entry now holds 2, so a handle with (4, 1) still reads
    // null after a new object takes the slot.
    ObjectRegistry::FreeSlots().push_back(slot_);
}

} // namespace engine
