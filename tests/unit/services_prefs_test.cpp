#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "support/Sandbox.h"
#include "unit/prefs_backends.h"

namespace {

using Value = PrefStore::Value;

void Put(PrefStore& store, const std::string& key, const Value& v) {
    if (auto i = std::get_if<int>(&v)) store.SetInt(key, *i);
    if (auto f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    if (auto s = std::get_if<std::string>(&v)) store.SetString(key, *s);
}

// Reads the key through each typed getter: the matching one must see the value, the other
// two their defaults.
void ExpectTypedReads(PrefStore& store, const std::string& key, const Value& v) {
    const int intDefault = -99;
    const float floatDefault = -9.5f;
    const std::string stringDefault = "fallback";
    auto i = std::get_if<int>(&v);
    auto f = std::get_if<float>(&v);
    auto s = std::get_if<std::string>(&v);
    EXPECT_EQ(store.GetInt(key, intDefault), i ? *i : intDefault);
    EXPECT_EQ(store.GetFloat(key, floatDefault), f ? *f : floatDefault);
    EXPECT_EQ(store.GetString(key, stringDefault), s ? *s : stringDefault);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.Get(key), std::optional<Value>(v));
}

using PrefStoreTest = PrefBackendTest;

TEST_P(PrefStoreTest, EachTypeReadsBackOnlyAsItself) {
    const std::vector<Value> cases = {
        0,
        42,
        -7,
        INT_MIN,
        INT_MAX,
        0.0f,
        1.5f,
        -0.25f,
        3.4e38f,
        1e-30f,
        "",
        "hi",
        "línea",
        "two\nlines 'quoted'",
        std::string("nul\0inside", 10),
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        const std::string key = "key" + std::to_string(n);
        Put(*store_, key, cases[n]);
        ExpectTypedReads(*store_, key, cases[n]);
    }
    EXPECT_EQ(log_.Errors(), 0);
}

TEST_P(PrefStoreTest, OverwritingWithAnotherTypeReplacesTheType) {
    const std::vector<Value> samples = {17, 2.5f, std::string("seventeen")};
    for (const Value& first : samples) {
        for (const Value& second : samples) {
            SCOPED_TRACE(std::to_string(first.index()) + " then " + std::to_string(second.index()));
            Put(*store_, "slot", first);
            Put(*store_, "slot", second);
            ExpectTypedReads(*store_, "slot", second);
            EXPECT_EQ(store_->All().size(), 1u);
        }
    }
}

TEST_P(PrefStoreTest, MissingKeyGivesDefaults) {
    EXPECT_FALSE(store_->HasKey("absent"));
    EXPECT_EQ(store_->Get("absent"), std::nullopt);
    EXPECT_EQ(store_->GetInt("absent", 5), 5);
    EXPECT_EQ(store_->GetInt("absent"), 0);
    EXPECT_EQ(store_->GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(store_->GetString("absent", "x"), "x");
    EXPECT_EQ(store_->GetString("absent"), "");
}

TEST_P(PrefStoreTest, AllIsSortedByKey) {
    const std::string odd = "x'); DROP TABLE prefs; --";
    store_->SetInt("b", 2);
    store_->SetString(odd, "kept");
    store_->SetFloat("B", 1.0f);
    store_->SetInt("aa", 3);
    store_->SetInt("a", 1);
    std::vector<std::pair<std::string, Value>> expected = {
        {"B", 1.0f}, {"a", 1}, {"aa", 3}, {"b", 2}, {odd, std::string("kept")}};
    EXPECT_EQ(store_->All(), expected);
}

TEST_P(PrefStoreTest, DeleteKeyAndDeleteAll) {
    store_->SetInt("coins", 10);
    store_->SetString("name", "p");
    store_->DeleteKey("coins");
    store_->DeleteKey("never-set");
    EXPECT_FALSE(store_->HasKey("coins"));
    EXPECT_EQ(store_->GetInt("coins", -1), -1);
    EXPECT_TRUE(store_->HasKey("name"));
    store_->DeleteAll();
    EXPECT_TRUE(store_->All().empty());
    store_->SetInt("coins", 3);  // usable after clearing
    EXPECT_EQ(store_->GetInt("coins"), 3);
    EXPECT_EQ(log_.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreTest, PrefBackends(), PrefBackendName);

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::EchoToStderr(false); }
    void TearDown() override { Debug::EchoToStderr(true); }

    std::vector<std::string> CorruptCopies() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.dir())) {
            std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                out.push_back(entry.path().string());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    TestTempDir dir_;
    std::string path_ = dir_.path("prefs.db");
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveReopeningInWalMode) {
    {
        auto store = OpenSqlitePrefStore(path_);
        store->SetInt("coins", 250);
        store->SetFloat("volume", 0.75f);
        store->SetString("last", "2026-12-23T15:04:05");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    LogCapture log;
    auto store = OpenSqlitePrefStore(path_);
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("last"), "2026-12-23T15:04:05");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(log.Errors(), 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SqlitePrefStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage(5000, '\x5a');
    const std::string walGarbage = "not a write-ahead log";
    WriteFileBytes(path_, garbage);
    WriteFileBytes(path_ + "-wal", walGarbage);
    {
        LogCapture log;
        auto store = OpenSqlitePrefStore(path_);
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(log.Contains(path_));
        store->SetInt("coins", 7);
    }
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFileBytes(copies[0]), garbage);
    EXPECT_EQ(ReadFileBytes(copies[0] + "-wal"), walGarbage);

    LogCapture log;
    auto reopened = OpenSqlitePrefStore(path_);
    EXPECT_EQ(reopened->GetInt("coins"), 7);  // the fresh store is a real, lasting one
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SqlitePrefStoreTest, SecondCorruptionKeepsTheFirstCopy) {
    WriteFileBytes(path_, "first garbage, long enough to not be a header at all......");
    OpenSqlitePrefStore(path_);
    WriteFileBytes(path_, "second garbage, also long enough to not be a database.....");
    OpenSqlitePrefStore(path_);
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadFileBytes(copies[0]), ReadFileBytes(copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

TEST_F(SqlitePrefStoreTest, UncreatableStoreFallsBackToMemory) {
    WriteFileBytes(dir_.path("file"), "a file, not a directory");
    LogCapture log;
    auto store = OpenSqlitePrefStore(dir_.path("file/prefs.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.Errors(), 1);
    store->SetInt("coins", 12);
    EXPECT_EQ(store->GetInt("coins"), 12);
}

TEST_F(SqlitePrefStoreTest, ReadOnlyDirectoryFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "directory permissions do not bind root";
    const std::string locked = dir_.path("locked");
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture log;
    auto store = OpenSqlitePrefStore(locked + "/prefs.db");
    EXPECT_GE(log.Errors(), 1);
    store->SetInt("coins", 12);
    EXPECT_EQ(store->GetInt("coins"), 12);
}

// Child exit codes for the write-failure test.
enum WriteFailureResult { kOk = 0, kNoErrorLogged = 10, kEarlierValueLost = 11, kNoRecovery = 12 };

TEST_F(SqlitePrefStoreTest, FailedWriteIsLoggedAndTheStoreGoesOn) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto store = OpenSqlitePrefStore(path_);
        store->SetInt("coins", 5);
        // A tiny file size limit makes the next large write fail like a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        int result = kOk;
        {
            LogCapture log;
            store->SetString("big", std::string(1 << 20, 'x'));
            if (log.Errors() < 1 || !log.Contains("big")) result = kNoErrorLogged;
        }
        if (result == kOk && store->GetInt("coins") != 5) result = kEarlierValueLost;
        store->SetInt("coins", 6);
        if (result == kOk && store->GetInt("coins") != 6) result = kNoRecovery;
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kOk);
}

TEST_F(SqlitePrefStoreTest, WriteSurvivesKillRightAfterTheSetter) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto store = OpenSqlitePrefStore(path_);
        store->SetInt("coins", 1234);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    LogCapture log;
    auto store = OpenSqlitePrefStore(path_);
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace

// The command-line tools' way in: a damaged store is reported and left exactly as it is.
TEST_F(SqlitePrefStoreTest, OpeningAsIsLeavesADamagedStoreWhereItIs) {
    const std::string garbage(5000, '\x5a');
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "read-write");
        WriteFileBytes(path_, garbage);
        PrefOpenError error;
        EXPECT_EQ(OpenSqlitePrefStoreAsIs(path_, readOnly, error), nullptr);
        EXPECT_TRUE(error.damaged);
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(ReadFileBytes(path_), garbage);
        EXPECT_TRUE(CorruptCopies().empty());
    }
    PrefOpenError missing;
    EXPECT_EQ(OpenSqlitePrefStoreAsIs(dir_.path("none.db"), true, missing), nullptr);
    EXPECT_FALSE(missing.damaged);
    EXPECT_FALSE(std::filesystem::exists(dir_.path("none.db")));
}

// A tool writing beside a running game: each sees the other's values at once.
TEST_F(SqlitePrefStoreTest, AToolAndTheGameShareTheStore) {
    auto game = OpenSqlitePrefStore(path_);
    game->SetInt("coins", 10);
    PrefOpenError error;
    auto tool = OpenSqlitePrefStoreAsIs(path_, false, error);
    ASSERT_NE(tool, nullptr) << error.message;
    auto reader = OpenSqlitePrefStoreAsIs(path_, true, error);
    ASSERT_NE(reader, nullptr) << error.message;
    tool->SetInt("coins", 500);
    tool->SetString("name", "Zoë");
    EXPECT_EQ(game->GetInt("coins"), 500);
    EXPECT_EQ(game->GetString("name"), "Zoë");
    game->SetInt("spins", 3);
    EXPECT_EQ(reader->GetInt("spins"), 3);
    EXPECT_EQ(reader->All().size(), 3u);
    reader->SetInt("coins", 1);  // a reader cannot write
    EXPECT_EQ(game->GetInt("coins"), 500);
}
