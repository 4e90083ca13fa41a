#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The player's key-value store: int, float and string values under text keys. Reading a
// missing key, or a key stored with another type, gives the default.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // The string under the key, read in place; null for a missing key or one of another type.
    const std::string* FindString(const std::string& key) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    // A string written over a string reuses its room.
    void SetString(const std::string& key, std::string_view value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, Value>& All() const { return values_; }

    // Makes pending writes durable now (pause, quit, shutdown).
    virtual void Flush() {}
    // Lets a store commit pending writes once their interval has passed; called each frame.
    virtual void Tick() {}
    // Whether some writes are not yet durable (a commit failed and will be retried).
    virtual bool HasUnsavedWrites() const { return false; }

    // The store the game uses; set at start-up (the file store in the game, a memory store in
    // tests).
    static PreferenceStore& Instance();
    static void SetInstance(std::unique_ptr<PreferenceStore> store);

protected:
    void Set(const std::string& key, Value v);
    // Hooks for a persistent store: a key changed or went, or all went.
    virtual void OnChanged(const std::string& /*key*/) {}
    virtual void OnDeleted(const std::string& /*key*/) {}
    virtual void OnCleared() {}
    std::map<std::string, Value> values_;
};

// Keeps everything in memory; for tests.
class MemoryPreferenceStore : public PreferenceStore {};

} // namespace engine
