#pragma once

#include "engine/storage/PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's profile in one SQLite file. Everything is read into memory when the store opens;
// writes change memory at once and reach the file in one transaction at most kCommitInterval
// after the first of them (checked by Tick each frame), or at once on Flush. A file that is not
// a readable profile is moved aside and a fresh profile starts. When the file cannot be opened
// at all the store keeps working in memory and says so in the log.
class SqlitePreferenceStore : public PreferenceStore {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kCommitInterval{250};

    // `clock` replaces the steady clock, for tests.
    explicit SqlitePreferenceStore(std::filesystem::path path, SteadyClock clock = {});
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // profile.db in the data folder; empty when there is no data folder.
    static std::filesystem::path DefaultPath();

    void Flush() override;
    void Tick() override;
    bool HasUnsavedWrites() const override { return hasPendingWrites(); }

    const std::filesystem::path& path() const { return path_; }
    // False when the file could not be opened and values live in memory only.
    bool persistent() const { return db_ != nullptr; }
    bool hasPendingWrites() const { return clearPending_ || !dirty_.empty(); }

protected:
    void OnChanged(const std::string& key) override;
    void OnDeleted(const std::string& key) override;
    void OnCleared() override;

private:
    enum class OpenResult { Ok, Unreadable, Failed };

    std::chrono::steady_clock::time_point Now() const;
    void Open();
    OpenResult TryOpen(std::string& reason);
    OpenResult PrepareSchema(std::string& reason);
    OpenResult Load(std::string& reason);
    bool MoveAside(std::filesystem::path& aside, std::string& reason);
    void Close();
    void MarkDirty();
    void Commit();
    bool WritePending(std::string& error);

    std::filesystem::path path_;
    SteadyClock clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    // Keys whose memory value (or absence) has not reached the file; clearPending_ empties the
    // table first.
    std::set<std::string> dirty_;
    bool clearPending_ = false;
    std::optional<std::chrono::steady_clock::time_point> firstPending_;
    bool commitFailing_ = false;
};

} // namespace engine
