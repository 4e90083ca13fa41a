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
// a readable profile is moved aside and a fresh profile starts. A file that cannot be written
// (read-only, no space, not a file) is read as far as it can be; the store plays on in memory,
// says so in the log and tries the file again every kRetryInterval and on Flush. A profile of a
// newer format is left untouched and refused. A database busy in another connection is waited
// for up to kBusyWait.
class SqlitePreferenceStore : public PreferenceStore {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    // With a slow frame on top it stays within the quarter second a killed game may lose.
    static constexpr std::chrono::milliseconds kCommitInterval{150};
    static constexpr std::chrono::seconds kRetryInterval{10};
    static constexpr std::chrono::milliseconds kBusyWait{1000};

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
    // False while the file cannot be written and values live in memory only.
    bool persistent() const { return db_ != nullptr; }
    bool hasPendingWrites() const { return clearPending_ || !dirty_.empty(); }
    // Why the file was refused and left untouched (a newer format); empty when it was not.
    const std::string& refusal() const { return refusal_; }

protected:
    void OnChanged(const std::string& key) override;
    void OnDeleted(const std::string& key) override;
    void OnCleared() override;

private:
    enum class OpenResult { Ok, Unreadable, Newer, Failed };

    std::chrono::steady_clock::time_point Now() const;
    void Open();
    // `load` reads the file's values into memory; a reopen after a failure keeps memory's.
    OpenResult TryOpen(std::string& reason, bool load);
    OpenResult PrepareSchema(std::string& reason);
    OpenResult Load(sqlite3* db, std::string& reason);
    // Reads what a file that cannot be written still holds.
    void LoadReadOnly();
    void Retry();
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
    // The file could not be written at start; Tick and Flush try it again.
    bool retrying_ = false;
    std::chrono::steady_clock::time_point lastTry_{};
    std::string refusal_;
};

} // namespace engine
