// Stored numbers at and beyond the edges of int, played through the real game: nothing
// overflows (the sanitizer build stops on it), and a value beyond the range reads as its
// bound, logged, and is never wrapped.
#include <sqlite3.h>

#include <climits>

#include "e2e/E2E.h"

namespace {

class StoredEdgesE2ETest : public E2ETest {
protected:
    // The command has to come first: it creates the row, and an UPDATE without a matching row
    // changes nothing yet still reports SQLITE_OK. The second step then puts the real number in
    // place of the 0. Call it before the game runs, so that the run reads the value at start.
    void Set(const std::string& key, long long value) {
        RunResult r = Run("--data-dir '" + dataDir + "' prefs set " + key + " 0");
        ASSERT_EQ(r.status, 0) << r.err;
        // Past the command's checks, as another program could write it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
        std::string sql =
            "UPDATE prefs SET value = " + std::to_string(value) + " WHERE key = '" + key + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string Log() { return ReadFileBytes(dataDir + "/popstack.log"); }
    static std::string ToToyList() {
        return ToMenu() +
               "click @MainMenu.PlayButtonClick\n"
               "wait 0.2\n"
               "expect scene LevelSelection\n";
    }
};

}  // namespace

TEST_F(StoredEdgesE2ETest, TheLowestCoinsRefuseAPurchaseWithoutOverflow) {
    // Piano costs 800, so the shortfall is 800 + 2,147,483,648 = 2,147,484,448, which does not fit
    // an int. The notice must show the largest int instead, and the refusal must leave the coins
    // as they were and Piano unset.
    Set("coins", INT_MIN);
    RunResult r =
        RunScript(ToToyList() +
                  "click Canvas/List/Piano\n"
                  "wait 0.2\n"
                  "expect scene LevelSelection\n"
                  "expect text Canvas/Notice/Label \"You need 2,147,483,647 more coins\"\n"
                  "expect pref coins -2147483648\n"
                  "expect pref Piano (unset)\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(StoredEdgesE2ETest, APlayCountAtTheTopStaysThereWhenABoardIsCompleted) {
    // Completing the board normally adds one to this count, and one more than INT_MAX would
    // overflow. All 48 bubbles, 0 to 47, must be popped to reach that step.
    Set("iSPlayedBubble", INT_MAX);
    std::string s = ToToyList() + "click Canvas/List/Bubble\nwait 0.2\nexpect scene BubbleBoard\n";
    for (int i = 0; i < 48; ++i) s += "click Canvas/Board/Sheet/Bubble_" + std::to_string(i) + "\n";
    s += "wait 1.1\nexpect active Canvas/CompletePanel true\nexpect pref iSPlayedBubble "
         "2147483647\n";
    RunResult r = RunScript(s);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(StoredEdgesE2ETest, CoinsBeyondTheRangeReadAsTheTopAndAPurchaseSpendsFromThere) {
    Set("coins", 4294967596LL);  // a plain cast reads 300
    // 2,147,483,647 less the price of 800 is 2,147,482,847. Had the number wrapped to 300, the
    // purchase would have been refused.
    RunResult r = RunScript(ToToyList() +
                            "expect text Canvas/Coins/Count 2,147,483,647\n"
                            "click Canvas/List/Piano\n"
                            "wait 0.2\n"
                            "expect scene Piano\n"
                            "expect pref Piano 1\n"
                            "expect pref coins 2147482847\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Log().find("Preference \"coins\""), std::string::npos) << Log();
    // The log must carry the number as it was stored, not the bound it was read as.
    EXPECT_NE(Log().find("holds 4294967596"), std::string::npos);
}
