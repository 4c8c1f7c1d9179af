// Several keys written at once, stored numbers beyond the int range, and the trace of commits
// the crash trials read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "support/Sandbox.h"
#include "unit/prefs_backends.h"

namespace {

using PrefBatchTest = PrefBackendTest;

TEST_P(PrefBatchTest, EntriesApplyInOrderAndTheLastForAKeyWins) {
    store_->SetInt("Piano", 0);
    store_->SetString("gone", "x");
    PrefBatch batch;
    batch.SetInt("coins", 5)
        .SetInt("coins", 7)
        .SetFloat("soundVolume", 0.25f)
        .SetString("ActivceScene", "Shop")
        .SetInt("Piano", 1)
        .DeleteKey("gone")
        .SetInt("again", 1)
        .DeleteKey("again");
    EXPECT_TRUE(batch.Touches("coins"));
    EXPECT_FALSE(batch.Touches("spins"));
    ASSERT_TRUE(store_->Write(batch));
    EXPECT_EQ(store_->GetInt("coins"), 7);
    EXPECT_EQ(store_->GetFloat("soundVolume"), 0.25f);
    EXPECT_EQ(store_->GetString("ActivceScene"), "Shop");
    EXPECT_EQ(store_->GetInt("Piano"), 1);
    EXPECT_FALSE(store_->HasKey("gone"));
    EXPECT_FALSE(store_->HasKey("again"));
    EXPECT_TRUE(store_->Write(PrefBatch()));  // nothing to do is no failure
    EXPECT_EQ(log_.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefBatchTest, PrefBackends(), PrefBackendName);

class SqliteBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::EchoToStderr(false); }
    void TearDown() override { Debug::EchoToStderr(true); }

    // Runs body in a child process and expects it to exit 0 (a nonzero code names the fault).
    static void InChild(const std::function<int()>& body) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) _exit(body());
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // Stores a value behind the game's back, as another program could.
    void RawInsert(const std::string& key, int type, const std::string& literal) {
        OpenSqlitePrefStore(path_);  // creates the table
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        std::string sql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('" + key +
                          "', " + std::to_string(type) + ", " + literal + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string RawValue(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        std::string sql = "SELECT CAST(value AS TEXT) FROM prefs WHERE key = '" + key + "'";
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        std::string out = sqlite3_step(st) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                              : "(none)";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    TestTempDir dir_;
    std::string path_ = dir_.path("prefs.db");
};

// Child exit codes.
enum { kOk = 0, kReportedStored = 10, kNoErrorLogged = 11, kHalfStored = 12, kNoRecovery = 13 };

TEST_F(SqliteBatchTest, ABatchThatCannotBeStoredLeavesEveryKeyAsItWas) {
    InChild([&] {
        auto store = OpenSqlitePrefStore(path_);
        store->SetInt("coins", 900);
        // A tiny file size limit makes the large entry fail like a full disk, after the
        // first entries of the batch have been written inside the transaction.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        PrefBatch purchase;  // refused by its caller when it fails, so nothing of it is kept
        purchase.SetInt("Piano", 1)
            .SetInt("coins", 100)
            .SetString("big", std::string(1 << 20, 'x'))
            .DropIfUnsaved();
        LogCapture log;
        if (store->Write(purchase)) return int(kReportedStored);
        if (log.Errors() != 1 || !log.Contains("\"Piano\", \"coins\", \"big\""))
            return int(kNoErrorLogged);
        if (store->HasKey("Piano") || store->GetInt("coins") != 900 || store->HasKey("big"))
            return int(kHalfStored);
        if (!store->Write(PrefBatch().SetInt("Piano", 1).SetInt("coins", 100)))
            return int(kNoRecovery);
        return int(kOk);
    });
    auto store = OpenSqlitePrefStore(path_);
    EXPECT_EQ(store->GetInt("Piano"), 1);
    EXPECT_EQ(store->GetInt("coins"), 100);
}

TEST_F(SqliteBatchTest, ABatchSurvivesAKillRightAfterItReturns) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto store = OpenSqlitePrefStore(path_);
        store->Write(PrefBatch().SetInt("Piano", 1).SetInt("coins", 200));
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = OpenSqlitePrefStore(path_);
    EXPECT_EQ(store->GetInt("Piano"), 1);
    EXPECT_EQ(store->GetInt("coins"), 200);
}

TEST_F(SqliteBatchTest, AWholeNumberBeyondTheIntRangeReadsAsTheNearestBoundAndStaysStored) {
    struct Case {
        const char* stored;
        int reads;
    } cases[] = {
        {"4294967596", INT_MAX},  // wrapped to 300 by a plain cast
        {"2147483648", INT_MAX},  {"9223372036854775807", INT_MAX},
        {"-2147483649", INT_MIN}, {"-9223372036854775808", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RawInsert("coins", 0, c.stored);
        LogCapture log;
        {
            auto store = OpenSqlitePrefStore(path_);
            EXPECT_EQ(store->GetInt("coins"), c.reads);
            EXPECT_EQ(store->Get("coins"), std::optional<PrefStore::Value>(c.reads));
            ASSERT_EQ(store->All().size(), 1u);
            EXPECT_EQ(store->All()[0].second, PrefStore::Value(c.reads));
        }
        // Said once however often it is read, with the key and the stored value.
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(log.Contains("\"coins\"") && log.Contains(c.stored));
        EXPECT_EQ(RawValue("coins"), c.stored);
    }
}

TEST_F(SqliteBatchTest, AFloatBeyondTheFloatRangeReadsAsTheLargestFloat) {
    RawInsert("soundVolume", 1, "1e300");
    LogCapture log;
    auto store = OpenSqlitePrefStore(path_);
    EXPECT_EQ(store->GetFloat("soundVolume"), FLT_MAX);
    EXPECT_EQ(log.Errors(), 1);
    RawInsert("musicVolume", 1, "-1e300");
    EXPECT_EQ(store->GetFloat("musicVolume"), -FLT_MAX);
    RawInsert("endless", 1, "9e999");  // SQLite's infinity
    EXPECT_EQ(store->GetFloat("endless"), FLT_MAX);
    RawInsert("fine", 0, "2147483647");
    EXPECT_EQ(store->GetInt("fine"), INT_MAX);
    EXPECT_EQ(log.Errors(), 3);  // the bound itself is in range
}

std::vector<nlohmann::json> TraceLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFileBytes(path));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(SqliteBatchTest, TheTraceNotesEachCommitBeforeAndAfterIt) {
    const std::string trace = dir_.path("trace.jsonl");
    std::string error;
    auto store = TracePrefWrites(OpenSqlitePrefStore(path_), trace, &error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("coins", 10);
    store->Write(
        PrefBatch().SetInt("Piano", 1).SetFloat("v", 0.5f).SetString("s", "é").DeleteKey("x"));
    store->DeleteKey("coins");
    EXPECT_EQ(store->GetInt("Piano"), 1);  // reads pass through

    using nlohmann::json;
    const std::vector<json> want = {
        json::parse(R"({"begin":1,"writes":[["coins",{"int":10}]]})"),
        json::parse(R"({"done":1})"),
        json::parse(
            R"({"begin":2,"writes":[["Piano",{"int":1}],["v",{"float":0.5}],["s",{"string":"é"}],["x",null]]})"),
        json::parse(R"({"done":2})"),
        json::parse(R"({"begin":3,"writes":[["coins",null]]})"),
        json::parse(R"({"done":3})"),
    };
    EXPECT_EQ(TraceLines(trace), want);

    EXPECT_EQ(TracePrefWrites(MakeMemoryPrefStore(), dir_.path("no/such/dir/t"), &error), nullptr);
    EXPECT_NE(error.find("no/such/dir"), std::string::npos);
}

}  // namespace
