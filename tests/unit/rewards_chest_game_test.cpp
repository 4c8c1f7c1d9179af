#include <string>
#include <vector>

#include "platform/engine/NumberFormat.h"
#include "rewards/ChestGame.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "rewards/minigame/TreasureHunt.h"
#include "rewards_fixture.h"
#include "scenes/ChestGamePanel.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/TimeManager.h"
#include "support/CommitLog.h"
#include "support/RefusingStore.h"

namespace {

constexpr const char* kPanel = "ChestGame/Game/Panel";

// The chest game as the main menu carries it, with the reward screens' stand-ins.
class ChestGameTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Past the first visit: the spins are what each test stores.
        AuthorMenuPastFirstVisit();
    }

    // The menu, then its chest panel opened from the side bar.
    ChestGame* OpenPanel(int spins) {
        PlayerData::Spins(spins);
        SceneManager::LoadNow("MainMenu");
        Frames(2);
        Click("Canvas/SideBar/chestGameButton");
        Frames(2);
        return FindObjectOfType<ChestGame>();
    }
    static std::string Path(const std::string& below) { return std::string(kPanel) + "/" + below; }
    static void Tap(int chest) { Click(Path("Card/Chests/Chest" + std::to_string(chest))); }
    // Every prize worth `coins`, once the start-up draws of their amounts are done.
    void PrizesWorth(int coins) {
        Seconds(1.1f);
        for (auto* p :
             FindPath(Path("Card/Prizes"))->GetComponentsInChildren<MiniGame_Reward>(true))
            p->CoinRewardAmount = coins;
    }
};

}  // namespace

TEST_F(ChestGameTest, ChestsCostTenFifteenAndTwentySpinsAndPayWhatTheyHold) {
    OpenPanel(45);
    PrizesWorth(120);
    EXPECT_EQ(TextAt(Path("Card/Cost")), "Open a chest for 10 spins");
    struct Step {
        int chest, spinsAfter, coinsAfter;
        const char* cost;
    } steps[] = {{1, 35, 120, "Open a chest for 15 spins"},
                 {2, 20, 240, "Open a chest for 20 spins"},
                 {3, 0, 360, "Open a chest for 25 spins"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.chest);
        Tap(s.chest);
        EXPECT_EQ(PlayerData::Spins(), s.spinsAfter);
        // Spent at once; the prize is handed out a moment later.
        EXPECT_EQ(TextAt(Path("Card/Spins")), std::to_string(s.spinsAfter));
        EXPECT_EQ(TextAt("Canvas/Spins"), TwoDigits(s.spinsAfter)) << "the hub's count follows";
        Seconds(0.7f);
        EXPECT_EQ(PlayerData::Coins(), s.coinsAfter);
        EXPECT_TRUE(Shown(Path("Card/Reward")));
        EXPECT_EQ(TextAt(Path("Card/Reward")), "Got 120 Coins");
        // The coins fly in and the label counts up to them within a second.
        Seconds(1.0f);
        EXPECT_EQ(TextAt(Path("Card/Coins")), FormatCoins(s.coinsAfter));
        EXPECT_EQ(TextAt(Path("Card/Cost")), s.cost);
    }
    // An open chest starts no round: nothing spent, nothing paid again.
    PlayerData::Spins(100);
    Tap(2);
    Seconds(1.5f);
    EXPECT_EQ(PlayerData::Spins(), 100);
    EXPECT_EQ(PlayerData::Coins(), 360);
}

TEST_F(ChestGameTest, AShortStockOffersTheBuyPopUpWithAVideoOnlyWhenOneIsReady) {
    OpenPanel(3);
    Tap(1);
    EXPECT_EQ(PlayerData::Spins(), 3);
    EXPECT_TRUE(Shown(Path("BuyPopUp")));
    EXPECT_FALSE(Shown(Path("BuyPopUp/Card/WatchVideo"))) << "no video loaded yet";
    EXPECT_TRUE(Shown(Path("BuyPopUp/Card/SpinWheel")));
    Click(Path("BuyPopUp/Card/Close"));
    EXPECT_FALSE(Shown(Path("BuyPopUp")));
    LoadEverything(AdManager::Instance());
    Tap(1);
    EXPECT_TRUE(Shown(Path("BuyPopUp/Card/WatchVideo")));
    // The wheel is a scene of its own.
    Click(Path("BuyPopUp/Card/SpinWheel"));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Spin");
}

TEST_F(ChestGameTest, AWatchedVideoAddsOneSpinOnceTheNetworkConfirmsIt) {
    OpenPanel(3);
    LoadEverything(AdManager::Instance());
    Tap(1);
    Click(Path("BuyPopUp/Card/WatchVideo"));
    EXPECT_FALSE(Shown(Path("BuyPopUp")));
    EXPECT_EQ(PlayerData::Spins(), 3) << "nothing on the click";
    AdOverlay::Finish();
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Spins(), 4);
    Seconds(3.0f);
    EXPECT_EQ(PlayerData::Spins(), 4);
    EXPECT_EQ(TextAt(Path("Card/Spins")), "4");
}

TEST_F(ChestGameTest, SpinsRefillOnTheWheelsTimerEveryTimeThePanelIsOpen) {
    OpenPanel(0);
    clock().Advance(300);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Spins(), 1);
    EXPECT_EQ(TextAt(Path("Card/Spins")), "1");
    // Closed and opened again, the panel goes on refilling.
    Click(Path("Card/Close"));
    Frames(1);
    Click("Canvas/SideBar/chestGameButton");
    clock().Advance(300);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Spins(), 2);
    EXPECT_EQ(TextAt(Path("Card/Spins")), "2");
    // Spins from videos above the cap are kept by a credit.
    PlayerData::Spins(7);
    clock().Advance(600);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Spins(), 7);
}

TEST_F(ChestGameTest, ClosingAsksForAnInterstitialAndStaysOnTheMenu) {
    OpenPanel(5);
    AdManager* ads = AdManager::Instance();
    ApplySettings(ads, R"({"frequency": 50})");
    const int requests = ads->fCount;
    Click(Path("Card/Close"));
    Frames(1);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(ads->fCount, requests + 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(ChestGameTest, AChestPaidForStillPaysWhenThePanelIsClosedWhileItOpens) {
    OpenPanel(10);
    PrizesWorth(300);
    Tap(4);
    Click(Path("Card/Close"));
    Seconds(1.0f);
    EXPECT_EQ(PlayerData::Coins(), 300);
    // Opened again, the game goes on where it was: the chest stays open, the price is up.
    Click("Canvas/SideBar/chestGameButton");
    Frames(1);
    EXPECT_TRUE(Shown(Path("Card/Chests/Chest4/Looks/Full")));
    EXPECT_EQ(TextAt(Path("Card/Cost")), "Open a chest for 15 spins");
}

TEST_F(ChestGameTest, WhenEveryChestIsOpenANewGameStartsAtTheFirstPrice) {
    OpenPanel(1000);
    for (int chest = 1; chest <= 6; ++chest) {
        Tap(chest);
        Seconds(1.1f);
    }
    EXPECT_EQ(PlayerData::Spins(), 1000 - (10 + 15 + 20 + 25 + 30 + 35));
    EXPECT_TRUE(Shown(Path("Card/NewChests")));
    EXPECT_EQ(TextAt(Path("Card/Cost")), "Every chest is open!");
    Click(Path("Card/NewChests"));
    EXPECT_FALSE(Shown(Path("Card/NewChests")));
    EXPECT_FALSE(Shown(Path("Card/Reward")));
    EXPECT_TRUE(Shown(Path("Card/Chests/Chest1/Looks/Closed")));
    EXPECT_EQ(TextAt(Path("Card/Cost")), "Open a chest for 10 spins");
}

TEST_F(ChestGameTest, RunningShortAfterARoundPlacesTheSpinReminders) {
    OpenPanel(12);
    const int reviews = ReviewStandIn::requests();
    Tap(1);
    Seconds(0.5f);
    EXPECT_EQ(PendingIds(), (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(SecondsUntil(9), 30 * 60);
    EXPECT_GT(ReviewStandIn::requests(), reviews);
}

TEST_F(ChestGameTest, OnlyTheFirstOfTheWheelAndThePanelSeedsTheStartingSpins) {
    SceneManager::Register("Chests", [] { Scenes::AuthorChestGame(nullptr); });
    PlayerData::IsSpinsNotFirstTime(0);
    PlayerData::Spins(0);
    SceneManager::LoadNow("Chests");
    Frames(1);
    CommitLog* log = CommitLog::Install();
    FindPath(kPanel)->SetActive(true);
    // The flag, the spins and their period in one commit.
    ASSERT_EQ(log->CommitsOf("spinFirstTime").size(), 1u);
    EXPECT_EQ(log->CommitsOf("spinFirstTime")[0].count("spins"), 1u);
    EXPECT_EQ(log->CommitsOf("spinFirstTime")[0].count(GameConstants::spinTimeKey + "_date"), 1u);
    EXPECT_EQ(PlayerData::Spins(), 5);
    EXPECT_EQ(PlayerData::IsSpinsNotFirstTime(), 1);
    PlayerData::Spins(2);
    FindPath(kPanel)->SetActive(false);
    FindPath(kPanel)->SetActive(true);
    EXPECT_EQ(PlayerData::Spins(), 2);
}

// A kill while a chest opened left its round paid and its prize unpaid: the round's price
// and the prize it owes are one commit, the prize handed out and its stake cleared another,
// and a prize still owed at the next start (the game stopped in between) is paid then.
TEST_F(ChestGameTest, ARoundAndItsPrizeAreOneCommitEachAndWhatIsLeftOwedIsPaidOnTheNextStart) {
    const std::string owed = MiniGame_Reward::kPrizeOwedKey;
    OpenPanel(45);
    PrizesWorth(120);
    CommitLog* log = CommitLog::Install();
    int full = 0, coins = 0, spins = 45;
    // Two of the five chests are empty, so three taps open at least one prize.
    for (int chest = 1; chest <= 3; ++chest) {
        SCOPED_TRACE(chest);
        log->commits.clear();
        Tap(chest);
        spins -= 5 + 5 * chest;
        ASSERT_EQ(log->commits.size(), 1u);
        const bool holds = log->commits[0].count(owed) > 0;
        const CommitLog::Keys round =
            holds ? CommitLog::Keys{"spins", owed} : CommitLog::Keys{"spins"};
        EXPECT_EQ(log->commits[0], round);
        EXPECT_EQ(PlayerData::Spins(), spins);
        EXPECT_EQ(PlayerData::GetInt(owed, 0), holds ? 120 : 0);
        Seconds(0.7f);
        if (holds) {
            ++full;
            coins += 120;
            EXPECT_EQ(log->commits.back(), (CommitLog::Keys{"coins", owed}));
        }
        EXPECT_EQ(log->commits.size(), holds ? 2u : 1u);
        EXPECT_EQ(PlayerData::Coins(), coins);
        EXPECT_FALSE(Services::prefs().HasKey(owed));
        Seconds(0.4f);  // the next round's prompt
    }
    EXPECT_GE(full, 1);
    Seconds(1.0f);
    EXPECT_EQ(TextAt(Path("Card/Coins")), FormatCoins(coins)) << "the coin event still fires";

    PlayerData::SetInt(owed, 300);
    log->commits.clear();
    SceneManager::LoadNow("MainMenu");
    Frames(2);
    EXPECT_EQ(log->CommitsOf(owed), (std::vector<CommitLog::Keys>{{"coins", owed}}));
    EXPECT_EQ(PlayerData::Coins(), coins + 300);
    EXPECT_FALSE(Services::prefs().HasKey(owed));
}

// Two chests tapped in quick succession staked two rounds in the one "ChestPrizeOwed" record,
// the second overwriting the first, so a kill before both paid lost a prize.
TEST_F(ChestGameTest, ATapWhileAChestOpensDoesNothingSoOneRoundIsOwedAtATime) {
    const std::string owed = MiniGame_Reward::kPrizeOwedKey;
    OpenPanel(100);
    PrizesWorth(200);
    CommitLog* log = CommitLog::Install();
    struct Step {
        const char* what;
        float before;  // seconds since the first tap's round started
        int chest;
        int spinsAfter;
    } steps[] = {{"the first chest", 0, 1, 90},
                 {"a second chest at once", 0, 2, 90},
                 {"the same chest again", 0.3f, 1, 90},
                 {"a third while the prize rises", 0.4f, 3, 90},
                 {"once the first is over", 0.4f, 2, 75}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Seconds(s.before);
        Tap(s.chest);
        EXPECT_EQ(PlayerData::Spins(), s.spinsAfter);
        EXPECT_LE(PlayerData::GetInt(owed, 0), 200) << "never two rounds owed";
        EXPECT_FALSE(Shown(Path("BuyPopUp")));
    }
    EXPECT_TRUE(Shown(Path("Card/Chests/Chest3/Looks/Closed")));
    EXPECT_EQ(log->CommitsOf("spins").size(), 2u);
    Seconds(1.1f);
    EXPECT_FALSE(Services::prefs().HasKey(owed));
}

// NEW CHESTS while the last chest opened hid its prize until the next visit to the menu.
TEST_F(ChestGameTest, ANewGameWhileAChestOpensPaysAndShowsItsPrizeFirst) {
    const std::string owed = MiniGame_Reward::kPrizeOwedKey;
    OpenPanel(100);
    PrizesWorth(300);
    auto* controller = FindObjectOfType<MiniGame_Controller>();
    // The first chest of a game of six with six prizes always holds one.
    Tap(1);
    Seconds(0.2f);
    ASSERT_EQ(PlayerData::GetInt(owed, 0), 300);
    controller->ResetGame();
    EXPECT_EQ(PlayerData::Coins(), 300);
    EXPECT_FALSE(Services::prefs().HasKey(owed));
    EXPECT_EQ(TextAt(Path("Card/Reward")), "Got 300 Coins");
    // Its coins fly to the label, which counts up to them.
    Seconds(1.0f);
    EXPECT_EQ(TextAt(Path("Card/Coins")), FormatCoins(300));
    // The new game is laid out: every chest closed, the first price again, nothing paid twice.
    EXPECT_TRUE(Shown(Path("Card/Chests/Chest1/Looks/Closed")));
    EXPECT_EQ(TextAt(Path("Card/Cost")), "Open a chest for 10 spins");
    Seconds(2.0f);
    EXPECT_EQ(PlayerData::Coins(), 300);
}

// A round whose commit failed still opened its chest, and the next commit paid its prize.
TEST_F(ChestGameTest, ARoundThatCannotBeSavedKeepsTheChestClosedAndSaysSo) {
    const std::string owed = MiniGame_Reward::kPrizeOwedKey;
    OpenPanel(30);
    PrizesWorth(150);
    auto* hunt = FindObjectOfType<TreasureHunt>();
    const size_t inPlay = hunt->mRewards.size();
    RefusingStore* store = RefusingStore::Install();
    store->refusing = true;
    Tap(1);
    EXPECT_EQ(store->refused, 1);
    EXPECT_TRUE(Shown(Path("Card/Chests/Chest1/Looks/Closed")));
    EXPECT_TRUE(Shown(Path("Notice")));
    EXPECT_EQ(TextAt(Path("Notice")), "Not saved: try again");
    EXPECT_EQ(hunt->mRewards.size(), inPlay) << "the prize drawn is back in play";
    EXPECT_EQ(TextAt(Path("Card/Cost")), "Open a chest for 10 spins");
    Seconds(1.5f);
    EXPECT_EQ(PlayerData::Spins(), 30);
    EXPECT_EQ(PlayerData::Coins(), 0);
    EXPECT_FALSE(Services::prefs().HasKey(owed));
    // The same chest, once commits land again, opens at the first price.
    store->refusing = false;
    Tap(1);
    EXPECT_EQ(PlayerData::Spins(), 20);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Coins(), 150);
    EXPECT_FALSE(Services::prefs().HasKey(owed));
}

// A video from the buy pop-up, the panel closed within the 1 s check: the spin was paid as
// coins by the next video coin screen instead.
TEST_F(ChestGameTest, AVideoFromThePopUpPaysItsSpinEvenWhenThePanelClosesBeforeTheCheck) {
    OpenPanel(3);
    LoadEverything(AdManager::Instance());
    Tap(1);
    Click(Path("BuyPopUp/Card/WatchVideo"));
    AdOverlay::Finish();
    Frames(1);
    Click(Path("Card/Close"));
    EXPECT_EQ(PlayerData::Spins(), 4);
    SceneManager::LoadNow("RewardedVideo");
    Seconds(2.5f);
    EXPECT_EQ(PlayerData::Coins(), 0);
    EXPECT_EQ(PlayerData::Spins(), 4);
}
