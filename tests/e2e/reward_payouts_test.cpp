// What the reward screens pay, played through the real game: nothing is paid for a spend the
// store did not take, and the player is told.
#include <sqlite3.h>

#include "e2e/E2E.h"

namespace {

class RewardPayoutsE2ETest : public E2ETest {
protected:
    // Runs SQL on this test's store (created by a first `prefs set` when missing).
    void Sql(const std::string& statement) {
        RunResult r = Run("--data-dir '" + dataDir + "' prefs set CCPA 1");
        ASSERT_EQ(r.status, 0) << r.err;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Every commit that writes `key` aborts, as a trigger of another program could make it.
    void RefuseWritesOf(const std::string& key) {
        for (const char* when : {"INSERT", "UPDATE"})
            Sql(std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                " ON prefs WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    void Seed(const std::string& key, int value) {
        RunResult r =
            Run("--data-dir '" + dataDir + "' prefs set " + key + " " + std::to_string(value));
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Every expectation held; a commit that failed may make the run's status 1 by itself.
    static void Played(const RunResult& r) {
        EXPECT_TRUE(r.status == 0 || (r.status == 1 && r.err.find("expected") == std::string::npos))
            << r.status << "\n"
            << r.err;
    }
};

const std::string kChests = "ChestGame/Game/Panel";

}  // namespace

TEST_F(RewardPayoutsE2ETest, ASpinOrAChestThatCannotBeSavedIsNotPlayedAndSaysSo) {
    Seed("spinFirstTime", 1);
    Seed("spins", 20);
    RefuseWritesOf("spins");
    RunResult r = RunScript(ToMenu() +
                            "click Canvas/SideBar/chestGameButton\n"
                            "wait 0.5\n"
                            "click " +
                            kChests +
                            "/Card/Chests/Chest1\n"
                            "expect active " +
                            kChests +
                            "/Card/Chests/Chest1/Looks/Closed true\n"
                            "expect text " +
                            kChests +
                            "/Notice/Label \"Not saved: try again\"\n"
                            "screenshot chest_not_saved.png\n"
                            "wait 1.5\n"
                            "expect pref spins 20\n"
                            "expect pref coins (unset)\n"
                            "expect pref ChestPrizeOwed (unset)\n"
                            "click " +
                            kChests +
                            "/Card/Close\n"
                            "load Spin\n"
                            "wait 1.5\n"
                            "click Canvas/SpinButton\n"
                            "expect text Canvas/Notice/Label \"Not saved: try again\"\n"
                            "screenshot spin_not_saved.png\n"
                            "wait 4\n"
                            "expect pref spins 20\n"
                            "expect pref coins (unset)\n"
                            "expect pref SpinPrizeOwed (unset)\n");
    Played(r);
}

// A video watched from the chest game's buy pop-up, the panel closed within the second
// before its check, was paid as coins by the next video coin screen instead of a spin.
TEST_F(RewardPayoutsE2ETest, AVideoFromTheChestPopUpPaysItsSpinAndNoOtherScreen) {
    Seed("spinFirstTime", 1);
    Seed("spins", 3);
    RunResult r = RunScript(ToMenu() +
                            "wait 1\n"
                            "click Canvas/SideBar/chestGameButton\n"
                            "wait 0.5\n"
                            "click " +
                            kChests + "/Card/Chests/Chest1\n" + "click " + kChests +
                            "/BuyPopUp/Card/WatchVideo\n"
                            "ad finish\n"
                            "click " +
                            kChests +
                            "/Card/Close\n"
                            "expect pref spins 4\n"
                            "expect text Canvas/Spins 04\n"
                            "load RewardedVideo\n"
                            "wait 2.5\n"
                            "expect pref coins (unset)\n"
                            "expect pref spins 4\n");
    Played(r);
}

// At 2147483647 coins the daily gift showed "50", paid nothing and was used up.
TEST_F(RewardPayoutsE2ETest, AtTheTopOfTheCoinsAGiftOrASpinSaysSoAndStaysToBeClaimed) {
    Seed("coins", 2147483647);
    RunResult r = RunScript(ToMenu() +
                            "load DailyReward\n"
                            "wait 1.1\n"
                            "click Canvas/Claim\n"
                            "expect text Canvas/Notice/Label \"Your coins are full\"\n"
                            "screenshot gift_full.png\n"
                            "expect pref AvilableDailyReward 1\n"
                            "expect pref coins 2147483647\n"
                            "expect text Canvas/Claim CLAIM\n"
                            "load Spin\n"
                            "wait 1.5\n"
                            "click Canvas/SpinButton\n"
                            "expect text Canvas/Notice/Label \"Your coins are full\"\n"
                            "wait 4\n"
                            "expect pref spins 5\n"
                            "expect pref coins 2147483647\n");
    Played(r);
    EXPECT_EQ(r.status, 0) << r.err;
}
