/*
 * Runs the prefs command on a SQLite store and compares exit status, output and the bytes on disk.
 * Prefs goes through the command line, while Sql and plain file writes go round it to plant
 * damage; Bytes and MovedAside then tell whether the store was touched. The expected statuses
 * follow one rule: 0 for success, 2 for refused arguments, 1 for a damaged store. The last test
 * has the game and the command use the same store at once.
 */
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/E2E.h"

// `popstack prefs ...` on a real store: setting values for support and tests, and reading a
// store that is damaged without changing it.
class PrefsE2ETest : public E2ETest {
protected:
    // The arguments reach the shell as they are, so callers do their own quoting and can use
    // $(printf ...) to make bytes.
    RunResult Prefs(const std::string& args) {
        return Run("--data-dir '" + dataDir + "' prefs " + args);
    }
    std::string StorePath() const { return dataDir + "/prefs.sqlite"; }
    // A file that cannot be opened reads as an empty string.
    std::string Bytes(const std::string& path) const {
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Gives bare file names; a caller that wants to read one puts dataDir in front.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }
    // Runs one statement on the store the way another program would.
    void Sql(const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        // The error text belongs to the connection, so it is read before sqlite3_close.
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(PrefsE2ETest, SetValuesAreWhatTheGameAndGetSee) {
    RunResult set = Prefs("set coins 1200");
    EXPECT_EQ(set.status, 0) << set.err;
    // A successful set prints no warning either.
    EXPECT_EQ(set.err, "");
    EXPECT_EQ(Prefs("set-string playerName 'Zoë the \"Popper\"'").status, 0);
    EXPECT_EQ(Prefs("set ticket -3").status, 0);
    EXPECT_EQ(Prefs("set ticket 4").status, 0);  // the second write wins
    EXPECT_EQ(Pref("coins"), "1200");
    // The value is printed as JSON: outer quotes are added and the inner ones get a backslash.
    EXPECT_EQ(Pref("playerName"), "\"Zoë the \\\"Popper\\\"\"");
    // The same values as the game reads them, not just as the command reads back its own writes.
    RunResult r = RunScript(ToMenu() +
                            "expect pref coins 1200\n"
                            "expect pref ticket 4\n"
                            "expect pref playerName Zoë the \"\\\"Popper\\\"\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    RunResult list = Prefs("list");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("\"coins\": 1200"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\"ticket\": 4"), std::string::npos) << list.out;
}

TEST_F(PrefsE2ETest, BadKeysAndValuesAreRefusedAndChangeNothing) {
    ASSERT_EQ(Prefs("set coins 10").status, 0);
    // The listing to compare with after all the cases; it holds coins at 10, so a refused value
    // stored as 0 or cut to 3 would show.
    std::string before = Prefs("list").out;
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"set coins ten", "prefs set needs a whole number"},
        {"set coins 3.5", "prefs set needs a whole number"},
        {"set coins 99999999999", "prefs set needs a whole number"},
        {"set coins", "prefs set needs KEY INT"},
        {"set '' 5", "the KEY must not be empty"},
        {"set-string coins", "prefs set-string needs KEY TEXT"},
        // The shell's printf makes the bytes: \377 is not UTF-8, \n a control character.
        {"set-string note \"$(printf 'bad\\377')\"", "prefs set-string needs UTF-8 TEXT"},
        {"set-string \"$(printf 'two\\nlines')\" x", "the KEY must not hold control characters"},
        {"remove coins", "prefs needs 'list', 'get KEY', 'set KEY INT' or 'set-string KEY TEXT'"},
    };
    // 99999999999 is made of digits only but exceeds 32 bits, so it is refused just like text or a
    // fraction.
    for (const Case& c : cases) {
        RunResult r = Prefs(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        // Refusals go to the error output alone, so a program reading the output gets nothing.
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_EQ(Prefs("list").out, before);
}

TEST_F(PrefsE2ETest, TextThatIsNotUtf8IsShownEscapedAndTheRestListed) {
    // The row must exist before the UPDATE below, which would succeed without changing anything if
    // no key matched.
    ASSERT_EQ(Prefs("set-string lastScene MainMenu").status, 0);
    // A second, intact value shows that one unreadable text does not cost the rest of the list.
    ASSERT_EQ(Prefs("set coins 7").status, 0);
    // One flipped bit in the stored text: the second 'M' (0x4D) becomes 0xCD.
    Sql("UPDATE prefs SET value = CAST(X'4D61696ECD656E75' AS TEXT) WHERE key = 'lastScene'");
    RunResult list = Prefs("list");
    EXPECT_EQ(list.status, 0) << list.err;
    // The output holds two backslashes before xCD: one belongs to the escape for the byte, the
    // other is JSON's escape of that backslash.
    EXPECT_NE(list.out.find("\"lastScene\": \"Main\\\\xCDenu\""), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\"coins\": 7"), std::string::npos) << list.out;
    EXPECT_NE(list.err.find("the value of lastScene is not valid UTF-8"), std::string::npos)
        << list.err;
    RunResult get = Prefs("get lastScene");
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "\"Main\\\\xCDenu\"\n");
}

TEST_F(PrefsE2ETest, ADamagedStoreIsReportedAndLeftForTheGame) {
    // A run of one letter lacks the SQLite header, so the file cannot be read as a database at
    // all.
    const std::string garbage(8192, 'Z');
    std::ofstream(StorePath(), std::ios::binary) << garbage;
    // Writing is tried as well as reading: a set must not replace the damaged store with a new
    // one.
    for (const char* args : {"list", "get coins", "set coins 5", "set-string name x"}) {
        RunResult r = Prefs(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("the preference store " + StorePath() + " is damaged"),
                  std::string::npos)
            << args << ": " << r.err;
        // Checked after each command, so a failure names the one that changed the file.
        EXPECT_EQ(Bytes(StorePath()), garbage) << args;
        EXPECT_TRUE(MovedAside().empty()) << args;
    }
    // The game itself moves it aside and starts afresh.
    ASSERT_EQ(RunScript("wait 0.1\n").status, 0);
    // ASSERT, because the next line takes element 0.
    ASSERT_EQ(MovedAside().size(), 1u);
    // The game renames the damaged store without altering it, so its contents can still be
    // examined.
    EXPECT_EQ(Bytes(dataDir + "/" + MovedAside()[0]), garbage);
    EXPECT_EQ(Prefs("list").status, 0);
}

// A game running on the store while values are set from outside: every write lands.
TEST_F(PrefsE2ETest, SettingWhileTheGameRunsIsSafe) {
    // The child becomes the game while the parent goes on to write to the same store.
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        std::string dir = dataDir;
        int null = open("/dev/null", O_WRONLY);
        // Sends the game's output and errors to /dev/null, so they do not mix with the test's own.
        dup2(null, 1);
        dup2(null, 2);
        // On success execl does not return. The game is told to stop after 90 frames, so the
        // waitpid below comes to an end.
        execl(POPSTACK_BIN, POPSTACK_BIN, "--headless", "--data-dir", dir.c_str(), "--frames", "90",
              (char*)nullptr);
        // Reached only if the game could not be started. _exit skips the exit handlers copied from
        // the test process, and 127 makes the status check below fail.
        _exit(127);
    }
    // Each set finishes before the next begins, so 20 is the last value written.
    for (int i = 1; i <= 20; ++i) {
        RunResult r = Prefs("set supportNote " + std::to_string(i));
        EXPECT_EQ(r.status, 0) << r.err;
    }
    int status = 0;
    // Waiting comes before the final reads, so anything the game writes as it closes is already in
    // the store when supportNote is checked.
    ASSERT_EQ(waitpid(game, &status, 0), game);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Pref("supportNote"), "20");
    RunResult list = Prefs("list");
    EXPECT_EQ(list.status, 0) << list.err;
    // Two users at once must not make either take the store for a damaged one.
    EXPECT_TRUE(MovedAside().empty());
}
