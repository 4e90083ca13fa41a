/*
 * Holds typed values in a map and the one store the game reaches through Instance. Each change is
 * made in the map first and then told to a hook, so a derived store sees the new state when its
 * hook runs. Values are not compared, so writing an equal one still calls the hook.
 */
#include "engine/storage/PreferenceStore.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
} // namespace

PreferenceStore& PreferenceStore::Instance() {
    return *Slot();
}

void PreferenceStore::SetInstance(std::unique_ptr<PreferenceStore> store) {
    // The outgoing store is flushed before it is destroyed, and references from Instance end with
    // it. A null store becomes an empty memory store, so Instance has something to return.
    if (Slot()) Slot()->Flush();
    Slot() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: after SetFloat(key, 2), GetInt(key, 7) gives 7.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = FindString(key);
    return v ? *v : defaultValue;
}

const std::string* PreferenceStore::FindString(const std::string& key) const {
    auto it = values_.find(key);
    // The pointer leads into the map; deleting the key or storing another type under it ends its
    // use.
    return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

void PreferenceStore::SetString(const std::string& key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* s = std::get_if<std::string>(&it->second)) {
            s->assign(value);
            OnChanged(key);
            return;
        }
    }
    Set(key, std::string(value));
}

void PreferenceStore::Set(const std::string& key, Value v) {
    values_[key] = std::move(v);
    OnChanged(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) OnDeleted(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    OnCleared();
}

} // namespace engine
