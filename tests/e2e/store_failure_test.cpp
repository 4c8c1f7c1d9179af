// What the player and whoever runs the game see when the store cannot be written or opened,
// when a second game starts on the same data, and when a script or its targets are unusable.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/E2E.h"

namespace {

namespace fs = std::filesystem;

void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Another program holding a database locked for as long as this lives.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~ExclusiveHolder() { sqlite3_close(db_); }

private:
    sqlite3* db_ = nullptr;
};

bool AnyMovedAside(const std::string& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

class StoreFailureE2ETest : public E2ETest {};

TEST_F(StoreFailureE2ETest, ASecondGameOnTheSameDataDirectorySaysSoAndExits1) {
    // The first game holds the lock as a running game does.
    int fd = open((dataDir + "/popstack.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    RunResult second = RunScript("wait 1\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("the game is already running"), std::string::npos) << second.err;
    EXPECT_FALSE(fs::exists(dataDir + "/prefs.sqlite"));  // it wrote nothing
    close(fd);
    RunResult after = RunScript(ToMenu());
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(StoreFailureE2ETest, ACommitTheStoreRefusesFailsTheRunAndIsTracedAsFailed) {
    const std::string store = dataDir + "/prefs.sqlite";
    Sql(store,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); "
        "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read-only'); "
        "END");
    const std::string trace = dataDir + "/trace.jsonl";
    RunResult r = RunScript(ToMenu(), "--trace-prefs '" + trace + "'");
    // The player still reaches the menu (the consent is kept in memory) ...
    EXPECT_EQ(r.err.find("expect scene"), std::string::npos) << r.err;
    // ... but the run says it did not store what it did.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("failed in this run"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("none of them was stored"), std::string::npos);
    const std::string lines = ReadFileBytes(trace);
    EXPECT_NE(lines.find(R"({"failed":1,"kept":true})"), std::string::npos) << lines;
    EXPECT_EQ(lines.find(R"("done")"), std::string::npos) << lines;
    EXPECT_EQ(Pref("CCPA"), "null");
    // The tool says so too.
    RunResult set = Run("--data-dir '" + dataDir + "' prefs set coins 5");
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("could not store coins"), std::string::npos) << set.err;
}

TEST_F(StoreFailureE2ETest, StoresHeldByAnotherProgramAreKeptAndTheGamePlaysInMemory) {
    ASSERT_EQ(RunScript(ToMenu()).status, 0);
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set coins 700").status, 0);
    const std::string reminders = Run("--data-dir '" + dataDir + "' notifications list").out;
    {
        ExclusiveHolder prefs(dataDir + "/prefs.sqlite");
        ExclusiveHolder notifications(dataDir + "/notifications.sqlite");
        RunResult r = RunScript(ToMenu());
        // A fresh player in memory: the consent screen again, and on to the menu.
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string log = ReadFileBytes(dataDir + "/popstack.log");
        EXPECT_NE(log.find("Preference store"), std::string::npos);
        EXPECT_NE(log.find("kept as it is"), std::string::npos) << log;
        EXPECT_NE(log.find("the file is kept as it is, and notifications are kept in memory"),
                  std::string::npos)
            << log;
    }
    EXPECT_FALSE(AnyMovedAside(dataDir));
    EXPECT_EQ(Pref("coins"), "700");
    EXPECT_EQ(Run("--data-dir '" + dataDir + "' notifications list").out, reminders);
}

// A script or a target the game cannot use: refused at once, never waited on.
TEST_F(StoreFailureE2ETest, ScriptsAndTargetsThatCannotBeUsedAreRefused) {
    const std::string fifo = dataDir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dataDir + "/folder");
    const std::string big = dataDir + "/big.script";
    WriteFileBytes(big, std::string((1 << 20) + 1, '#'));
    WriteFileBytes(dataDir + "/ok.script", "wait 0.1\n");
    WriteFileBytes(dataDir + "/.settings.json", settings.dump());
    const std::string base = "--headless --data-dir '" + dataDir + "' --config .settings.json ";
    struct Case {
        const char* what;
        std::string args;    // the whole command line; empty: play `script`
        std::string script;  // a script played with the test's settings
        int status;
        const char* says;
    } cases[] = {
        {"a directory as the script", base + "--script folder", "", 2, "s a directory"},
        {"a FIFO as the script", base + "--script fifo", "", 2, "not a regular file"},
        {"a device as the script", base + "--script /dev/zero", "", 2, "not a regular file"},
        {"a script over the size cap", base + "--script big.script", "", 2, "larger than"},
        {"a FIFO as the trace", base + "--script ok.script --trace-prefs fifo", "", 2,
         "--trace-prefs"},
        {"a device as the trace", base + "--script ok.script --trace-prefs /dev/full", "", 2,
         "not a regular file"},
        {"a NUL in a dump's file name", "", std::string("dump a") + '\0' + "b\n", 2,
         "control characters"},
        {"a control character in a screenshot's name", "", "screenshot \"shot\x1b[1m.png\"\n", 2,
         "control characters"},
        {"a dump into a FIFO", "", "dump fifo\n", 1, "cannot write fifo"},
        {"a dump over a directory", "", "dump folder\n", 1, "s a directory"},
        {"a dump into a device", "", "dump /dev/full\n", 1, "not a regular file"},
        {"a screenshot into a FIFO", "", "screenshot fifo\n", 1, "screenshot failed"},
        {"a screenshot into a device", "", "screenshot /dev/full\n", 1, "not a regular file"},
        {"an escape sequence in a failing line", "", "expect scene \"\x1b[31mred\"\n", 1,
         "\\x1B[31mred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = c.args.empty() ? RunScript(c.script) : Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        for (char ch : r.err) EXPECT_FALSE(ch == '\x1b' || ch == '\0' || ch == '\x01') << r.err;
    }
    struct stat st {};
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
