/*
 * Opens the profile by steps, sorts the outcome into Ok, Unreadable, Newer or Failed, and lets
 * Open decide what each means for the file and the session. Change callbacks only note which keys
 * differ from the file; the values stay in values_ and are looked up when WritePending runs. Tick
 * and Flush both end in Commit, or in Retry while the file is out of reach. A null db_ with
 * retrying_ false means a session in memory only, where changes are not tracked at all.
 */
#include "engine/storage/SqlitePreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/WallClock.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace engine {

namespace {

// Must match the user_version number in kCreateSchema. With 2 here and 1 there, a file created
// today would be taken for a foreign one at the next open and moved aside.
constexpr int kSchemaVersion = 1;
// One transaction, so a table can never exist with version 0, which PrepareSchema would reject.
// The value column has no declared type, so SQLite stores what is bound and a float 1 stays a
// REAL.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The type is replaced along with the value, since a key may change from int to string.
constexpr const char* kUpsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// The type is stored beside the value so that a reopened store keeps an int 1 and a float 1 apart.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// Finalizes the statement on each return path. Finalizing a null pointer does nothing, so a failed
// Prepare needs no special care.
class Statement {
public:
    ~Statement() { sqlite3_finalize(stmt_); }
    int Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Damaged or foreign files are moved aside; anything else (locked, no permission, no space)
// leaves the file alone because it may be a good profile.
bool MeansUnreadable(int rc) {
    // Extended codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Runs a statement that answers one row and gives its first column.
int QueryOne(sqlite3* db, const char* sql, std::string& text) {
    Statement s;
    int rc = s.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    rc = s.Step();
    // Finishing without a row is no error to SQLite but leaves nothing to return, so it becomes
    // SQLITE_ERROR. On failure text keeps its old content.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    text = s.Text(0);
    return SQLITE_OK;
}

// Expects columns key, type, value with a TEXT type, which Load checks first. A row whose stored
// form disagrees with its type name, such as "int" beside 3.5, gives nullopt.
std::optional<PreferenceStore::Value> ReadValue(sqlite3_stmt* row) {
    std::string type(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                     static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    int storage = sqlite3_column_type(row, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits: 3000000000 is rejected here rather than wrapped to a
        // negative int.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (type == kTypeFloat && storage == SQLITE_FLOAT) {
        double v = sqlite3_column_double(row, 2);
        // A finite 1e39 does not fit a float and is rejected, while a stored infinity is a value a
        // float can hold and passes.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(v);
    }
    // SQLite stores a NaN as NULL.
    if (type == kTypeFloat && storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (type == kTypeString && storage == SQLITE_TEXT) {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return std::string(p, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    }
    return std::nullopt;
}

std::string NewerFormat(const std::string& version) {
    return "was saved by a newer version of the game (format " + version + "; this one reads format " +
           std::to_string(kSchemaVersion) + ")";
}

// Has no colons or blanks, as it becomes part of a file name: 20240305-090702. It repeats within
// one second or under a fixed clock, which MoveAside handles by numbering.
std::string AsideStamp() {
    DateTime now = WallClock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return buf;
}

// Appends to the whole name instead of replacing the extension, because SQLite names its side
// files that way: profile.db-wal.
std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, SteadyClock clock)
    : path_(std::move(path)), clock_(std::move(clock)) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Must come before Close, which drops the statements that writing needs. While retrying, this
    // is the last attempt to reach the file.
    Flush();
    Close();
}

std::filesystem::path SqlitePreferenceStore::DefaultPath() {
    std::filesystem::path folder = DefaultDataFolder();
    // Joining an empty folder would give a relative path in the working directory; TryOpen answers
    // an empty path with Failed.
    return folder.empty() ? folder : folder / "profile.db";
}

std::chrono::steady_clock::time_point SqlitePreferenceStore::Now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void SqlitePreferenceStore::Open() {
    std::string reason;
    OpenResult result = TryOpen(reason, true);
    if (result == OpenResult::Ok) return;
    // TryOpen can fail with the connection open and Load can fail halfway, so both the handle and
    // the partly read values are dropped before choosing what to do.
    Close();
    values_.clear();
    // retrying_ stays false, so no later Tick or Flush touches the newer file.
    if (result == OpenResult::Newer) {
        refusal_ = "profile " + path_.string() + " " + reason + "; it is left untouched";
        Log::Error(refusal_);
        return;
    }
    if (result == OpenResult::Failed) {
        LoadReadOnly();
        // The read-only pass may be the first to see the version; a newer format found there also
        // rules out retrying.
        if (!refusal_.empty()) return;
        retrying_ = true;
        lastTry_ = Now();
        Log::Error("Cannot write profile " + path_.string() + " (" + reason + "); read " +
                   std::to_string(values_.size()) +
                   " values from it, playing on in memory and trying again every " +
                   std::to_string(kRetryInterval.count()) + " s");
        return;
    }
    const std::string memoryOnly = "; keeping the profile in memory only";
    std::filesystem::path aside;
    std::string moveReason;
    // Only unreadable files get here. If the move fails, the session stays in memory without
    // retries.
    if (!MoveAside(aside, moveReason)) {
        Log::Error("Cannot read profile " + path_.string() + " (" + reason + ") nor move it aside (" +
                   moveReason + ")" + memoryOnly);
        return;
    }
    Log::Warning("Cannot read profile " + path_.string() + " (" + reason + "); moved it to " +
                 aside.string() + " and started a fresh profile");
    // Nothing is left at path_ now, so this creates an empty database and its schema.
    if (TryOpen(reason, true) != OpenResult::Ok) {
        Close();
        values_.clear();
        Log::Error("Cannot create profile " + path_.string() + " (" + reason + ")" + memoryOnly);
    }
}

// Leaves db_ open on failure so that the error text can be read; callers must then Close. Each
// failure fills reason.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& reason, bool load) {
    if (path_.empty()) {
        reason = "no path";
        return OpenResult::Failed;
    }
    std::error_code ec;
    // The error is ignored because a missing folder makes the open below fail with its own reason.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may open a write-protected file read-only and still report success, so it has to be
    // asked.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return MeansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // Set before the first statement, so that the checks below also wait for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_, static_cast<int>(kBusyWait.count()));
    // WAL keeps the file whole when the process dies mid-commit; NORMAL sync loses nothing
    // committed to a killed process, only possibly the last commits to a power cut.
    std::string text;
    rc = QueryOne(db_, "PRAGMA journal_mode = WAL", text);
    if (rc == SQLITE_OK && text != "wal") rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = QueryOne(db_, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return MeansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // quick_check reports damage as rows of text, not as an error code; the first row is "ok" or
    // the first problem.
    if (text != "ok") {
        reason = "damaged: " + text;
        return OpenResult::Unreadable;
    }
    OpenResult result = PrepareSchema(reason);
    // Needs the prefs table, so it follows PrepareSchema. Retry skips it because the values in
    // memory are newer than the file's.
    if (result == OpenResult::Ok && load) result = Load(db_, reason);
    if (result != OpenResult::Ok) return result;

    rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kErase, -1, &erase_, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Works on its own connection and leaves db_ null, so persistent() stays false even when values
// were read. A file of version 0 counts as read with no values.
void SqlitePreferenceStore::LoadReadOnly() {
    // A read-only file in WAL mode may lack the shared-memory file it needs; as immutable it reads
    // without one.
    const std::string uri = "file:" + path_.string();
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        sqlite3* db = nullptr;
        std::string version, reason;
        bool read = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                        SQLITE_OK &&
                    QueryOne(db, "PRAGMA user_version", version) == SQLITE_OK;
        // read stays true after a refusal, which ends the loop without a second attempt.
        if (read && version != "0" && version != std::to_string(kSchemaVersion)) {
            refusal_ = "profile " + path_.string() + " " + NewerFormat(version) + "; it is left untouched";
            Log::Error(refusal_);
        } else if (read && version != "0") {
            read = Load(db, reason) == OpenResult::Ok;
        }
        // A failed open can still hand back a handle, so it is closed on both outcomes.
        sqlite3_close_v2(db);
        if (read) return;
        values_.clear();
    }
}

void SqlitePreferenceStore::Retry() {
    // Set before the attempt, so a failed one also waits a full interval. Any result but Ok just
    // closes again; even a damaged file is not moved aside here.
    lastTry_ = Now();
    std::string reason;
    if (TryOpen(reason, false) != OpenResult::Ok) {
        Close();
        return;
    }
    retrying_ = false;
    Log::Info("Profile " + path_.string() + " can be written again");
    // Everything written while the file was out of reach goes in now.
    Commit();
}

// Version 1 is accepted, 2 is Newer, and 0 with an empty schema is a new file that gets its table.
// Version 0 with existing tables belongs to something else and is Unreadable.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::PrepareSchema(std::string& reason) {
    std::string version;
    std::string tables;
    int rc = QueryOne(db_, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryOne(db_, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return MeansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (version == std::to_string(kSchemaVersion)) return OpenResult::Ok;
    // A later version of the game may have changed the file: never throw that away.
    if (std::atoi(version.c_str()) > kSchemaVersion) {
        reason = NewerFormat(version);
        return OpenResult::Newer;
    }
    if (version != "0" || tables != "0") {
        reason = "not a profile (schema version " + version + ", " + tables + " tables)";
        return OpenResult::Unreadable;
    }
    rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        // Execution stops at the failing statement and may leave the transaction open. If BEGIN
        // itself failed, this returns an error that does not matter.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return MeansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Takes the connection as a parameter so LoadReadOnly can pass its own. Adds to values_ as it
// goes, so callers clear it after a failure. Skipped rows remain in the file.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Load(sqlite3* db, std::string& reason) {
    Statement rows;
    int rc = rows.Prepare(db, "SELECT key, type, value FROM prefs");
    if (rc != SQLITE_OK) {
        // A missing table or column: the file claims our version but is not shaped like it.
        reason = ErrorText(db, rc);
        return rc == SQLITE_ERROR || MeansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    int skipped = 0;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::optional<Value> value;
        // Types are checked before any text is fetched, since a fetch may convert the column, and
        // a NULL type would give ReadValue a null pointer.
        if (sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT &&
            sqlite3_column_type(rows.get(), 1) == SQLITE_TEXT)
            value = ReadValue(rows.get());
        if (value) {
            values_[rows.Text(0)] = std::move(*value);
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = ErrorText(db, rc);
        return MeansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (skipped)
        Log::Warning("Profile " + path_.string() + ": ignored " + std::to_string(skipped) +
                     " entries of unknown type");
    return OpenResult::Ok;
}

// Needs the connection closed. Names run ".corrupt-<stamp>", then the same with "-2", "-3" until
// neither the file nor its "-wal" exists, because a rename could replace an earlier copy.
bool SqlitePreferenceStore::MoveAside(std::filesystem::path& aside, std::string& reason) {
    const std::string base = path_.string() + ".corrupt-" + AsideStamp();
    aside = base;
    std::error_code ec;
    for (int n = 2;
         std::filesystem::exists(aside, ec) || std::filesystem::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A log left beside the fresh file would be replayed into it, so it goes with the old one.
    std::filesystem::path wal = WithSuffix(path_, "-wal");
    if (std::filesystem::exists(wal, ec)) {
        std::filesystem::rename(wal, WithSuffix(aside, "-wal"), ec);
        // A log that cannot be renamed is deleted instead; only if both fail does the move count
        // as failed.
        if (ec && !std::filesystem::remove(wal, ec)) {
            reason = "cannot move " + wal.string();
            return false;
        }
    }
    // SQLite rebuilds this index from the log, so it is not worth keeping.
    std::filesystem::remove(WithSuffix(path_, "-shm"), ec);
    return true;
}

// Statements go before their connection. Nulling the pointers makes a second call harmless, as
// after a failed open followed by the destructor.
void SqlitePreferenceStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferenceStore::OnChanged(const std::string& key) {
    // With no file and no retry nothing would ever empty dirty_, so nothing is collected.
    if (!db_ && !retrying_) return;
    dirty_.insert(key);
    MarkDirty();
}

void SqlitePreferenceStore::OnDeleted(const std::string& key) {
    // No separate mark is needed: a dirty key absent from values_ at commit time is deleted from
    // the table.
    OnChanged(key);
}

void SqlitePreferenceStore::OnCleared() {
    if (!db_ && !retrying_) return;
    // Emptying the table covers the earlier changes. Set a, clear, set b ends as one DELETE and
    // one upsert of b.
    dirty_.clear();
    clearPending_ = true;
    MarkDirty();
}

void SqlitePreferenceStore::MarkDirty() {
    // Only the first change starts the timer; restarting it each time would let steady writes put
    // off the commit forever.
    if (!firstPending_) firstPending_ = Now();
}

void SqlitePreferenceStore::Tick() {
    if (retrying_) {
        if (Now() - lastTry_ >= kRetryInterval) Retry();
        return;
    }
    if (firstPending_ && Now() - *firstPending_ >= kCommitInterval) Commit();
}

void SqlitePreferenceStore::Flush() {
    if (retrying_) {
        Retry();
        return;
    }
    Commit();
}

void SqlitePreferenceStore::Commit() {
    if (!db_ || !hasPendingWrites()) return;
    std::string error;
    // The pending marks are dropped only once COMMIT has succeeded, so a failed write loses none
    // of them.
    if (WritePending(error)) {
        dirty_.clear();
        clearPending_ = false;
        firstPending_.reset();
        if (commitFailing_) Log::Info("Profile " + path_.string() + " is saved again");
        commitFailing_ = false;
        return;
    }
    // Keep the writes in memory and try again after another interval; say so once.
    firstPending_ = Now();
    if (!commitFailing_) Log::Error("Cannot save profile " + path_.string() + ": " + error);
    commitFailing_ = true;
}

bool SqlitePreferenceStore::WritePending(std::string& error) {
    // Takes the write lock at once, so waiting for another connection happens here and not halfway
    // through the keys.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    bool ok =
        !clearPending_ || sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        auto it = values_.find(*key);
        sqlite3_stmt* stmt = it == values_.end() ? erase_ : upsert_;
        // SQLITE_STATIC makes SQLite use the bytes in place; dirty_ and values_ must not change
        // before the step below.
        sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const Value& v = it->second;
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_text(stmt, 2, kTypeInt, -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(stmt, 2, kTypeFloat, -1, SQLITE_STATIC);
                // A NaN is bound as NULL and ReadValue turns it back.
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_text(stmt, 2, kTypeString, -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        // A stepped statement refuses new bindings until it is reset, and the next key may use the
        // same one.
        sqlite3_reset(stmt);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    // Taken before the rollback, which would replace it.
    error = sqlite3_errmsg(db_);
    // Some errors, such as a full disk, make SQLite roll back by itself; autocommit mode tells
    // that no transaction is left.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace engine
