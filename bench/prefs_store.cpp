// Preference store cost: one int set and one int get through the game's SQLite store, through
// bare SQLite with the same settings (WAL, synchronous=FULL, same table and statements), and
// through the in-memory store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BenchDir.h"
#include "platform/services/PrefStore.h"

namespace {

// Both statements are prepared once and reused, so a timed call pays for bind, step and reset but
// not for parsing SQL.
class RawStore {
  public:
    explicit RawStore(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        // The table has to exist before the statements below are prepared, since SQLite resolves
        // table and column names at that point.
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        // The first set of a key inserts its row and later ones overwrite it, so a benchmark that
        // sets one key keeps the table at one row however long it runs.
        sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = "
                           "excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
        sqlite3_prepare_v3(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &get_, nullptr);
    }
    // Statements go before the connection: sqlite3_close refuses to close while any prepared
    // statement is left.
    ~RawStore() {
        sqlite3_finalize(set_);
        sqlite3_finalize(get_);
        sqlite3_close(db_);
    }
    void SetInt(const std::string& key, int value) {
        // SQLITE_TRANSIENT has SQLite take its own copy of the key, so the binding does not depend
        // on the caller's string.
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Type 0 marks an int here; GetInt checks for the same number.
        sqlite3_bind_int(set_, 2, 0);
        sqlite3_bind_int64(set_, 3, value);
        // No transaction is open, so each step commits by itself, and with synchronous=FULL the
        // commit waits for the log to be synced. That wait is part of the measured cost.
        if (sqlite3_step(set_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        // A stepped statement must be reset before it can be bound again; the reset keeps old
        // bindings, so they are cleared separately.
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
    }
    int GetInt(const std::string& key, int defaultValue) {
        sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int out = defaultValue;
        // Result columns count from 0, whereas bound parameters count from 1. A missing key or a
        // row of another type leaves the default in place.
        if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == 0) {
            out = static_cast<int>(sqlite3_column_int64(get_, 1));
        }
        // The reset comes after the columns are read, because it ends the row; it also ends the
        // read so that no lock lingers.
        sqlite3_reset(get_);
        sqlite3_clear_bindings(get_);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
};

// The loop is shared by the three stores, so their figures differ only by the store. The value
// grows on each pass, so every set writes something new.
template <class Store>
void RunSet(benchmark::State& state, Store& store) {
    const std::string key = "coins";
    int value = 0;
    for (auto _ : state) store.SetInt(key, ++value);
    state.SetItemsProcessed(state.iterations());
}

template <class Store>
void RunGet(benchmark::State& state, Store& store) {
    const std::string key = "coins";
    // Stored before timing, so every get takes the path of a key that is found.
    store.SetInt(key, 1234);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, 0));
    state.SetItemsProcessed(state.iterations());
}

void BM_SetInt_SqliteStore(benchmark::State& state) {
    // Declared before the store and so destroyed after it: the database is closed before its
    // directory is removed.
    BenchDir dir("prefs");
    auto store = OpenSqlitePrefStore(dir.path("prefs.db"));
    RunSet(state, *store);
}
void BM_SetInt_RawSqlite(benchmark::State& state) {
    BenchDir dir("prefs");
    RawStore store(dir.path("raw.db"));
    RunSet(state, store);
}
void BM_SetInt_MemoryStore(benchmark::State& state) {
    auto store = MakeMemoryPrefStore();
    RunSet(state, *store);
}
void BM_GetInt_SqliteStore(benchmark::State& state) {
    BenchDir dir("prefs");
    auto store = OpenSqlitePrefStore(dir.path("prefs.db"));
    RunGet(state, *store);
}
void BM_GetInt_RawSqlite(benchmark::State& state) {
    BenchDir dir("prefs");
    RawStore store(dir.path("raw.db"));
    RunGet(state, store);
}
void BM_GetInt_MemoryStore(benchmark::State& state) {
    auto store = MakeMemoryPrefStore();
    RunGet(state, *store);
}

BENCHMARK(BM_SetInt_SqliteStore);
BENCHMARK(BM_SetInt_RawSqlite);
BENCHMARK(BM_SetInt_MemoryStore);
BENCHMARK(BM_GetInt_SqliteStore);
BENCHMARK(BM_GetInt_RawSqlite);
BENCHMARK(BM_GetInt_MemoryStore);

}  // namespace

BENCHMARK_MAIN();
