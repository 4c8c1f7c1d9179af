#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"

namespace fs = std::filesystem;

namespace {

std::atomic<long> g_failedCommits{0};

// Text of the file (a trigger's message, say) for one log line: control characters escaped.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch < 0x20 || ch == 0x7F)
            out += fmt::format("\\x{:02X}", ch);
        else
            out += static_cast<char>(ch);
    }
    return out;
}

// The keys of a failed commit for its log line, the first few of them.
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr size_t kShown = 8;
    std::string out;
    for (size_t i = 0; i < keys.size() && i < kShown; ++i)
        out += (i ? ", \"" : "\"") + Printable(keys[i]) + "\"";
    if (keys.size() > kShown) out += fmt::format(" and {} more", keys.size() - kShown);
    return out;
}

// Value kinds in the "type" column.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct OpenError {
    int code = SQLITE_OK;
    std::string message;
};

// Resets a statement and clears its bindings when the use ends, so no statement keeps a read
// transaction open between calls.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

void BindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string ColumnString(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    int bytes = sqlite3_column_bytes(s, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// A whole number of the store as the game's int: beyond the 32-bit range it is the nearest
// bound (a cast would wrap 4294967596 to 300).
int ClampToInt(int64_t stored) {
    return static_cast<int>(std::clamp<int64_t>(stored, INT_MIN, INT_MAX));
}

// A stored float beyond the range of float is the nearest finite bound (a cast would be
// undefined).
float ClampToFloat(double stored) {
    if (std::isnan(stored)) return static_cast<float>(stored);
    return static_cast<float>(std::clamp<double>(stored, -FLT_MAX, FLT_MAX));
}

class SqlitePrefStore : public PrefStore {
public:
    ~SqlitePrefStore() override {
        for (sqlite3_stmt* s :
             {get_, set_, has_, delete_, deleteAll_, all_, begin_, commit_, rollback_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // Opens or creates the store at `path`; nullptr (and the reason) when the file cannot be
    // used.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, OpenError& error,
                                                 bool readOnly = false) {
        std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
        if (!store->Setup(error, readOnly)) return nullptr;
        return store;
    }

    int GetInt(const std::string& key, int defaultValue) override {
        return Read<int>(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Read<float>(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Read<std::string>(key, defaultValue);
    }

    // A setter is a batch of one: when it fails, its value is kept like a batch's.
    void SetInt(const std::string& key, int value) override {
        Write(PrefBatch().SetInt(key, value));
    }
    void SetFloat(const std::string& key, float value) override {
        Write(PrefBatch().SetFloat(key, value));
    }
    void SetString(const std::string& key, const std::string& value) override {
        Write(PrefBatch().SetString(key, value));
    }

    bool HasKey(const std::string& key) override {
        if (auto kept = pending_.find(key); kept != pending_.end()) return kept->second.has_value();
        StatementUse use(has_);
        BindKey(has_, key);
        int rc = sqlite3_step(has_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReadFailed(key);
        return rc == SQLITE_ROW;
    }

    void DeleteKey(const std::string& key) override { Write(PrefBatch().DeleteKey(key)); }

    void DeleteAll() override {
        pending_.clear();
        StatementUse use(deleteAll_);
        StepWrite(use, "(all keys)");
    }

    // What earlier failed commits kept goes first, in the same transaction, so the batches
    // land in the order the game made them. An empty batch commits nothing.
    bool Write(const PrefBatch& batch) override {
        if (batch.empty()) return true;
        const size_t carried = pending_.size();
        std::string reason;
        if (!Commit(batch, reason)) return BatchFailed(batch, carried, reason);
        if (carried > 0) {
            Debug::Log(fmt::format("{} preferences kept from a failed commit are now stored in {}",
                                   carried, path_));
            pending_.clear();
        }
        return true;
    }

    void Save() override {
        if (pending_.empty()) return;
        std::vector<std::string> keys;
        for (const auto& [key, value] : pending_) keys.push_back(key);
        Debug::LogError(fmt::format(
            "{} preferences changed in this run are still not stored in {} ({}): no commit "
            "has landed since",
            keys.size(), path_, KeyList(keys)));
    }

    std::vector<std::pair<std::string, Value>> All() override {
        std::map<std::string, Value> out;
        StatementUse use(all_);
        int rc;
        while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
            std::string key = ColumnString(all_, 0);
            if (auto value = ColumnValue(all_, 1, key)) out.emplace(std::move(key), *value);
        }
        if (rc != SQLITE_DONE) ReadFailed("(all keys)");
        for (const auto& [key, value] : pending_) {
            if (value)
                out[key] = *value;
            else
                out.erase(key);
        }
        return {out.begin(), out.end()};
    }

    std::optional<Value> Get(const std::string& key) override {
        if (auto kept = pending_.find(key); kept != pending_.end()) return kept->second;
        StatementUse use(get_);
        BindKey(get_, key);
        int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) return ColumnValue(get_, 0, key);
        if (rc != SQLITE_DONE) ReadFailed(key);
        return std::nullopt;
    }

private:
    explicit SqlitePrefStore(std::string path) : path_(std::move(path)) {}

    bool Fail(OpenError& error) {
        error.code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
        error.message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }

    bool Setup(OpenError& error, bool readOnly) {
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(error);
        // Until the file has proved to be a sound store, closing must not checkpoint or delete
        // its WAL: a damaged store is moved aside whole, with the WAL as it was.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, 2000);

        // A file of garbage opens fine; the first real read says whether it is a database.
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
            return Fail(error);
        }
        rc = sqlite3_step(check);
        std::string verdict = rc == SQLITE_ROW ? ColumnString(check, 0) : std::string();
        if (rc != SQLITE_ROW) {
            Fail(error);
            sqlite3_finalize(check);
            return false;
        }
        sqlite3_finalize(check);
        if (verdict != "ok") {
            error.code = SQLITE_CORRUPT;
            error.message = "integrity check: " + verdict;
            return false;
        }

        if (!readOnly && !Prepare(error)) return false;
        if (!PrepareStatements(error)) return false;
        // A reader never checkpoints: it leaves the files as a running game has them.
        if (!readOnly) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return true;
    }

    // Switches to WAL and makes sure the table is there (a writer's first open).
    bool Prepare(OpenError& error) {
        sqlite3_stmt* mode = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK) {
            return Fail(error);
        }
        int rc = sqlite3_step(mode);
        std::string journal = rc == SQLITE_ROW ? ColumnString(mode, 0) : std::string();
        sqlite3_finalize(mode);
        if (journal != "wal") {
            Debug::LogWarning("Preference store " + path_ + " is not in WAL mode (" +
                              (journal.empty() ? std::string(sqlite3_errmsg(db_)) : journal) + ")");
        }
        // FULL: the WAL is synced at every commit, so a value set survives a crash right after.
        if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Fail(error);
        }
        if (sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS prefs ("
                         "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Fail(error);
        }
        return true;
    }

    bool PrepareStatements(OpenError& error) {
        struct {
            sqlite3_stmt** slot;
            const char* sql;
        } statements[] = {
            {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&set_,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&delete_, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAll_, "DELETE FROM prefs"},
            {&all_, "SELECT key, type, value FROM prefs ORDER BY key"},
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        for (auto& st : statements) {
            if (sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.slot, nullptr) !=
                SQLITE_OK) {
                return Fail(error);
            }
        }
        return true;
    }

    template <class T>
    T Read(const std::string& key, const T& defaultValue) {
        std::optional<Value> value = Get(key);
        if (!value) return defaultValue;
        const T* typed = std::get_if<T>(&*value);
        return typed ? *typed : defaultValue;
    }

    std::optional<Value> ColumnValue(sqlite3_stmt* s, int typeColumn, const std::string& key) {
        switch (static_cast<Kind>(sqlite3_column_int(s, typeColumn))) {
            case Kind::Int: {
                const int64_t stored = sqlite3_column_int64(s, typeColumn + 1);
                const int value = ClampToInt(stored);
                if (value != stored) ReportOutOfRange(key, std::to_string(stored), value);
                return value;
            }
            case Kind::Float: {
                const double stored = sqlite3_column_double(s, typeColumn + 1);
                const float value = ClampToFloat(stored);
                if (!std::isnan(stored) && std::fabs(stored) > FLT_MAX)
                    ReportOutOfRange(key, fmt::format("{}", stored), value);
                return value;
            }
            case Kind::String:
                return ColumnString(s, typeColumn + 1);
        }
        return std::nullopt;
    }

    // Once per key and stored value: the polling screens read some keys every second.
    template <class T>
    void ReportOutOfRange(const std::string& key, const std::string& stored, T value) {
        if (!reportedOutOfRange_.insert(key + '\n' + stored).second) return;
        Debug::LogError(fmt::format(
            "Preference \"{}\" in {} holds {}, beyond the range the game counts in; it reads "
            "as {} (the stored value is left as it is)",
            key, path_, stored, value));
    }

    void BindValue(sqlite3_stmt* s, const Value& value) {
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int64(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_int(s, 2, static_cast<int>(Kind::String));
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }

    bool StepEntry(const PrefBatch::Entry& e) {
        sqlite3_stmt* s = e.value ? set_ : delete_;
        StatementUse use(s);
        BindKey(s, e.key);
        if (e.value) BindValue(s, *e.value);
        return sqlite3_step(s) == SQLITE_DONE;
    }

    bool StepOnce(sqlite3_stmt* s) {
        StatementUse use(s);
        return sqlite3_step(s) == SQLITE_DONE;
    }

    // BEGIN IMMEDIATE takes the write lock before the first write (waiting out another
    // writer), so the batch cannot fail half-way for want of it; COMMIT syncs the WAL once.
    // On failure everything is undone and `reason` says why.
    bool Commit(const PrefBatch& batch, std::string& reason) {
        bool ok = StepOnce(begin_);
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it)
            ok = StepEntry({it->first, it->second});
        for (auto it = batch.entries().begin(); ok && it != batch.entries().end(); ++it)
            ok = StepEntry(*it);
        if (ok) ok = StepOnce(commit_);
        if (ok) return true;
        reason = Printable(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        return false;
    }

    // One line for the failed commit, naming its own keys (those kept from before were named
    // when they failed); then its values are kept unless the caller refuses what they stood for.
    bool BatchFailed(const PrefBatch& batch, size_t carried, const std::string& reason) {
        ++g_failedCommits;
        std::vector<std::string> keys;
        for (const PrefBatch::Entry& e : batch.entries()) keys.push_back(e.key);
        const bool keep = !batch.dropIfUnsaved();
        std::string then = keep ? "; they are kept and written again with the next commit"
                                : "; the caller refuses what they stood for";
        if (carried > 0) then += fmt::format(" (with {} kept from before)", carried);
        Debug::LogError(
            fmt::format("Could not save preference{} {} in {}: {}; none of them was "
                        "stored{}",
                        keys.size() == 1 ? "" : "s", KeyList(keys), path_, reason, then));
        if (keep)
            for (const PrefBatch::Entry& e : batch.entries()) pending_[e.key] = e.value;
        return false;
    }

    // Autocommit: the change is committed (and synced) when the step returns.
    void StepWrite(const StatementUse& use, const std::string& key) {
        if (sqlite3_step(use.get()) == SQLITE_DONE) return;
        Debug::LogError("Could not save preference \"" + key + "\" in " + path_ + ": " +
                        sqlite3_errmsg(db_));
    }

    void ReadFailed(const std::string& key) {
        Debug::LogError("Could not read preference \"" + key + "\" from " + path_ + ": " +
                        sqlite3_errmsg(db_));
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::set<std::string> reportedOutOfRange_;
    // What failed commits wrote, by key (nullopt: deleted), until a commit lands.
    std::map<std::string, std::optional<Value>> pending_;
};

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the database and its -wal/-shm companions to "<path>.corrupt-<unix time>" (with a
// counter when that name is taken; nothing is ever overwritten). Returns the new name, or
// nullopt with the reason when the database itself could not be moved.
std::optional<std::string> MoveAside(const std::string& path, std::string& reason) {
    const std::string stamp = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    for (int n = 1; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n) {
        aside = stamp + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        if (Exists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
    }
    return aside;
}

bool IsDamaged(const OpenError& error) {
    const int primary = error.code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

long FailedPrefCommits() {
    return g_failedCommits.load();
}

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    const bool existed = Exists(path);
    OpenError error;
    if (auto store = SqlitePrefStore::Open(path, error)) return store;
    const std::string why = Printable(error.message);

    if (!existed) {
        Debug::LogError("Could not create the preference store " + path + " (" + why +
                        "); preferences are kept in memory only");
        return MakeMemoryPrefStore();
    }
    if (!IsDamaged(error)) {
        // Held by another program, an I/O error, a full disk: the file itself may be sound, so
        // it stays where it is for the next start.
        Debug::LogError("Preference store " + path + " cannot be opened (" + why +
                        "); it is kept as it is, and this run keeps preferences in memory only");
        return MakeMemoryPrefStore();
    }
    std::string reason;
    std::optional<std::string> aside = MoveAside(path, reason);
    if (!aside) {
        Debug::LogError("Preference store " + path + " is damaged (" + why +
                        ") and could not be moved aside (" + reason +
                        "); preferences are kept in memory only");
        return MakeMemoryPrefStore();
    }
    Debug::LogError("Preference store " + path + " is damaged (" + why + "); moved it to " +
                    *aside + " and started a fresh one");
    OpenError freshError;
    if (auto store = SqlitePrefStore::Open(path, freshError)) return store;
    Debug::LogError("Could not create a fresh preference store " + path + " (" +
                    Printable(freshError.message) + "); preferences are kept in memory only");
    return MakeMemoryPrefStore();
}

std::unique_ptr<PrefStore> OpenSqlitePrefStoreAsIs(const std::string& path, bool readOnly,
                                                   PrefOpenError& error) {
    if (readOnly && !Exists(path)) {
        error = {false, "there is no preference store at " + path};
        return nullptr;
    }
    OpenError e;
    if (auto store = SqlitePrefStore::Open(path, e, readOnly)) return store;
    error.damaged = IsDamaged(e);
    error.message = e.message;
    return nullptr;
}
