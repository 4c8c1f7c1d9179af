// A commit the store refuses (held locked past the busy timeout, a trigger that aborts, a
// table of another shape) is reported, kept and written again with the next commit; a store
// that cannot be opened is moved aside only when SQLite finds it damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Services.h"
#include "state/PlayerData.h"
#include "support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

// A second program's connection to the store.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    void Run(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    // The stored value as text, "(none)" when the key is not there.
    std::string Value(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = sqlite3_step(st) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                              : "(none)";
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<nlohmann::json> TraceLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFileBytes(path));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class PrefFailureTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::EchoToStderr(false); }
    void TearDown() override { Debug::EchoToStderr(true); }
    TestTempDir dir_;
    std::string path_ = dir_.path("prefs.sqlite");
};

// How a store comes to refuse commits, and (when it can) how it stops.
struct Refusal {
    const char* what;
    // Made before the game opens the store: the table as another program left it.
    const char* table;
    // Run by the other program once the game has the store open; "" for none.
    const char* start;
    // Ends the refusal; nullptr when it lasts.
    const char* end;
};

const Refusal kRefusals[] = {
    {"held locked past the busy timeout", nullptr, "BEGIN IMMEDIATE", "COMMIT"},
    {"a trigger that aborts writes", nullptr,
     "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read-only "
     "prefs'); END",
     "DROP TRIGGER no_insert"},
    {"an extra column that must be filled",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
     "owner TEXT NOT NULL)",
     "", nullptr},
    {"a value column typed for whole numbers only",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER) "
     "STRICT",
     "", nullptr},
};

TEST_F(PrefFailureTest, AFailedCommitIsReportedLoggedOnceKeptAndWrittenWithTheNext) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", ".trace"}) fs::remove(path_ + suffix, ec);
        if (r.table) OtherProgram(path_).Run(r.table);
        std::string error;
        auto store = TracePrefWrites(OpenSqlitePrefStore(path_), path_ + ".trace", &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("coins", 40);  // an int every table takes
        OtherProgram other(path_);
        if (*r.start) other.Run(r.start);

        LogCapture log;
        const long failedBefore = FailedPrefCommits();
        EXPECT_FALSE(store->Write(PrefBatch().SetInt("coins", 90).SetFloat("soundVolume", 0.25f)));
        EXPECT_EQ(FailedPrefCommits(), failedBefore + 1);
        EXPECT_EQ(store->GetInt("coins"), 90);  // the game plays on with what it wrote
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(log.Contains("\"coins\"") && log.Contains("none of them was stored"));
        // A later commit that fails too names only its own keys.
        store->SetString("name", "Zoë");
        EXPECT_EQ(log.Errors(), 2);
        EXPECT_EQ(log.Count("\"coins\""), 1);
        auto trace = TraceLines(path_ + ".trace");
        ASSERT_EQ(trace.size(), 6u);
        EXPECT_EQ(trace[3], nlohmann::json::parse(R"({"failed":2,"kept":true})"));
        if (!r.end) continue;

        other.Run(r.end);
        ASSERT_TRUE(store->Write(PrefBatch().SetString("ActivceScene", "MainMenu")));
        EXPECT_EQ(other.Value("coins"), "90");
        EXPECT_EQ(other.Value("soundVolume"), "0.25");
        EXPECT_EQ(other.Value("name"), "Zoë");
        EXPECT_EQ(other.Value("ActivceScene"), "MainMenu");
        EXPECT_TRUE(log.Contains("3 preferences kept from a failed commit are now stored"));
    }
}

TEST_F(PrefFailureTest, ARefusedSpendIsNotKeptForTheNextCommit) {
    auto store = OpenSqlitePrefStore(path_);
    store->Write(PrefBatch().SetInt("coins", 500).SetInt("spins", 3));
    OtherProgram other(path_);
    other.Run(
        "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
    LogCapture log;
    EXPECT_FALSE(
        store->Write(PrefBatch().SetInt("spins", 2).SetInt("SpinPrizeOwed", 100).DropIfUnsaved()));
    EXPECT_EQ(store->GetInt("spins"), 3);
    EXPECT_FALSE(store->HasKey("SpinPrizeOwed"));
    other.Run("DROP TRIGGER no_update");
    ASSERT_TRUE(store->Write(PrefBatch().SetInt("coins", 600)));
    EXPECT_EQ(other.Value("spins"), "3");
    EXPECT_EQ(other.Value("SpinPrizeOwed"), "(none)");
    EXPECT_EQ(other.Value("coins"), "600");
}

// The coin labels follow what the game reads: a kept change shows, a refused one does not.
TEST_F(PrefFailureTest, CoinCallbacksSeeAKeptChangeAndNotARefusedOne) {
    Services::SetPrefs(OpenSqlitePrefStore(path_));
    PlayerData::Coins(100);
    OtherProgram(path_).Run(
        "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
    std::vector<int> seen;
    PlayerData::ResigterOnCoinsChange(&seen, "label", [&](int v) { seen.push_back(v); });
    EXPECT_FALSE(PlayerData::Write(PrefBatch().SetInt("coins", 40).DropIfUnsaved()));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_FALSE(PlayerData::Write(PrefBatch().SetInt("coins", 70)));
    EXPECT_EQ(seen, std::vector<int>{70});
    EXPECT_EQ(PlayerData::Coins(), 70);
    PlayerData::ClearEventsForTests();
    Services::SetPrefs(MakeMemoryPrefStore());
}

// Runs body in a child process and expects it to exit 0 (a nonzero code names the fault).
void InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(body());
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Why a store does not open, and whether that is a damaged file.
struct OpenFault {
    const char* what;
    std::function<void(const std::string& path)> arrange;
    bool damaged;
    // Opened in a child under a file size limit of this many bytes (0: no limit).
    rlim_t sizeLimit = 0;
};

TEST_F(PrefFailureTest, OnlyAStoreSqliteFindsDamagedIsMovedAside) {
    std::unique_ptr<OtherProgram> holder;
    const OpenFault faults[] = {
        {"not a database", [](const std::string& p) { WriteFileBytes(p, std::string(5000, 'Z')); },
         true},
        {"a damaged page",
         [](const std::string& p) {
             {
                 OtherProgram db(p);
                 db.Run("CREATE TABLE filler (x)");
                 for (int i = 0; i < 40; ++i)
                     db.Run("INSERT INTO filler VALUES (randomblob(1000))");
             }
             std::string bytes = ReadFileBytes(p);
             for (size_t i = 4096 + 16; i < 4096 * 3; ++i) bytes[i] = '\x7f';
             WriteFileBytes(p, bytes);
         },
         true},
        {"an I/O error on the write-ahead log",
         [](const std::string& p) { fs::create_directory(p + "-wal"); }, false},
        {"held locked by another program",
         [&](const std::string& p) {
             holder = std::make_unique<OtherProgram>(p);
             holder->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
         },
         false},
        {"a full disk", [](const std::string&) {}, false, 1},
    };
    for (const OpenFault& f : faults) {
        SCOPED_TRACE(f.what);
        TestTempDir dir;
        const std::string path = dir.path("prefs.sqlite");
        // A sound, cleanly closed store with progress in it.
        OpenSqlitePrefStore(path)->SetInt("coins", 700);
        f.arrange(path);
        const std::string before = ReadFileBytes(path);
        auto open = [&]() -> int {
            if (f.sizeLimit) {
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{f.sizeLimit, f.sizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            LogCapture log;
            auto store = OpenSqlitePrefStore(path);
            if (!store || log.Errors() != 1) return 10;
            if (!f.damaged && !log.Contains("kept as it is")) return 11;
            store->SetInt("spins", 3);  // the run goes on, in memory or in a fresh store
            return store->GetInt("spins") == 3 ? 0 : 12;
        };
        if (f.sizeLimit)
            InChild(open);
        else
            EXPECT_EQ(open(), 0);
        holder.reset();
        bool movedAside = false;
        for (const auto& e : fs::directory_iterator(dir.dir()))
            movedAside |= e.path().filename().string().find(".corrupt-") != std::string::npos;
        EXPECT_EQ(movedAside, f.damaged);
        if (f.damaged) continue;
        EXPECT_EQ(ReadFileBytes(path), before);
        fs::remove_all(path + "-wal");
        EXPECT_EQ(OpenSqlitePrefStore(path)->GetInt("coins"), 700);
    }
}

}  // namespace
