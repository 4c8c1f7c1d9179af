/*
 * Drives the reward screens with the coins at or just under INT_MAX, where a payment could
 * overflow the count. A reward that doesn't fit must be refused whole, with a notice, and stay
 * available. The main test walks a table: each case leaves some room, opens a screen, presses,
 * checks that nothing moved, then empties the coins and presses again. The other tests cover an
 * exact fit, a video already watched and prizes owed from an earlier run.
 */
#include <climits>
#include <functional>
#include <string>

#include "rewards/DailyRewards.h"
#include "rewards/RewadedScene.h"
#include "rewards/SpinWheel.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "rewards_fixture.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/TimeManager.h"

namespace {

// Every reward screen with the coins at (or near) the top of the count.
class CoinsFullTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        AuthorMenuPastFirstVisit();
        // Stamped with the present time, so no waiting time has built up on the daily gift when a
        // case opens its screen.
        PlayerData::SetTime(GameConstants::DailyRewardTimeKey, TimeManager::GetCurrentTime());
    }
    void Hub() {
        SceneManager::LoadNow("MainMenu");
        Frames(2);
    }
};

}  // namespace

// At 2147483647 coins the daily gift showed "50" and paid nothing, and was used up.
TEST_F(CoinsFullTest, AClaimOrPrizeThatCannotBePaidSaysSoAndIsNotUsedUp) {
    struct Case {
        const char* name;
        int room;  // coins below the top
        std::function<void()> open;
        // Runs twice per case, first refused and then paid, so it must be repeatable without
        // opening the screen again.
        std::function<void()> press;
        const char* notice;  // its path
        // Whether the claim is still waiting (or the spend was not made).
        std::function<bool()> untouched;
    } cases[] = {
        {"the daily gift", 0, [&] { PlayerData::AvilableDailyReward(1), Open("DailyReward"); },
         [] { Click("Canvas/Claim"); }, "Canvas/Notice",
         [] { return PlayerData::AvilableDailyReward() == 1; }},
        {"the daily gift, 49 short of its 50", 49,
         [&] { PlayerData::AvilableDailyReward(1), Open("DailyReward"); },
         [] { Click("Canvas/Claim"); }, "Canvas/Notice",
         [] { return PlayerData::AvilableDailyReward() == 1; }},
        {"a calendar day", 99,
         [&] {
             Hub();
             Click("Canvas/SideBar/daily7DayRewardButton");
         },
         [] { Click("Calendar/DailyRewards/Panel/Card/Days/Day1"); },
         "Calendar/DailyRewards/Panel/Notice",
         [] { return !PlayerData::GetString(DailyRewards::kLastRewardTimeKey, "").size(); }},
        {"an inbox gift", 0,
         [&] {
             PlayerData::SetInt("iSPlayedBubble", 1);
             Hub();
             Click("Canvas/InboxButton");
             Frames(1);
         },
         [] { Click("Inbox/Manager/Panel/Card/List/Bubble/Claim"); }, "Inbox/Manager/Panel/Notice",
         [] { return PlayerData::GetInt("isClaimed_Bubble", 0) == 0; }},
        {"a spin, 499 short of the 500 sector", 499,
         [&] {
             PlayerData::Spins(3);
             Open("Spin");
         },
         [] { Click("Canvas/SpinButton"); }, "Canvas/Notice",
         [] {
             // A refused turn takes none of the 3 spins and records no prize as owed. Either one
             // changing on the second press is enough to make this false.
             return PlayerData::Spins() == 3 && !PlayerData::GetInt(SpinWheel::kPrizeOwedKey, 0);
         }},
        {"a chest", 100,
         [&] {
             // The first chest costs 10 spins, so 20 cover it and the refusal can only come from
             // the coins.
             PlayerData::Spins(20);
             Hub();
             Click("Canvas/SideBar/chestGameButton");
             Frames(1);
         },
         [] { Click("ChestGame/Game/Panel/Card/Chests/Chest1"); }, "ChestGame/Game/Panel/Notice",
         [] { return PlayerData::Spins() == 20; }},
        {"a video of 50", 49,
         [&] {
             Open("RewardedVideo");
             // A video has to be loaded and the screen given time to notice. Otherwise the press
             // could fail for want of a video rather than for want of room.
             LoadEverything(AdManager::Instance());
             Seconds(1.1f);
         },
         [] { Click("Canvas/Watch"); }, "Canvas/Notice",
         [] { return AdOverlay::Showing() == "none"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Build([] { return Common::AuthorSoundManager(); });
        // Set before the screen opens. With a room of 49, a gift of 50 would end one past INT_MAX.
        PlayerData::Coins(INT_MAX - c.room);
        c.open();
        c.press();
        Frames(1);
        EXPECT_EQ(PlayerData::Coins(), INT_MAX - c.room) << "nothing paid";
        EXPECT_TRUE(c.untouched());
        EXPECT_TRUE(Shown(c.notice));
        EXPECT_EQ(TextAt(c.notice), "Your coins are full");
        // With room again, the same press pays as ever.
        PlayerData::Coins(0);
        Seconds(2.6f);  // the notice fades, a chest's prize amounts are drawn
        c.press();
        Seconds(1.1f);
        EXPECT_FALSE(c.untouched());
    }
}

TEST_F(CoinsFullTest, TheVeryTopStillTakesAClaimThatFitsExactly) {
    PlayerData::AvilableDailyReward(1);
    // INT_MAX - 50 plus 50 is exactly INT_MAX, which is allowed. With the 49 case above, this pins
    // the limit to the coin.
    PlayerData::Coins(INT_MAX - 50);
    Open("DailyReward");
    Click("Canvas/Claim");
    EXPECT_EQ(PlayerData::Coins(), INT_MAX);
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 0);
    EXPECT_FALSE(Shown("Canvas/Notice"));
}

// A video watched, then the coins filled (from another screen's claim) before its check: the
// reward stays the video screen's until the coins can take it.
TEST_F(CoinsFullTest, AVideosRewardTheCoinsCannotTakeWaitsForRoom) {
    Open("RewardedVideo");
    // Watched while there is still room, since with full coins the screen wouldn't start a video
    // at all.
    WatchAVideo(FindObjectOfType<RewadedScene>());
    PlayerData::Coins(INT_MAX);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Coins(), INT_MAX);
    EXPECT_TRUE(Shown("Canvas/Notice"));
    EXPECT_TRUE(AdManager::Instance()->canGiveReward(FindObjectOfType<RewadedScene>()));
    PlayerData::Coins(100);
    // No second press is needed: the screen keeps checking, and the next check pays the waiting 50
    // on top of 100.
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Coins(), 150);
    EXPECT_FALSE(AdManager::Instance()->canGiveReward(FindObjectOfType<RewadedScene>()));
}

TEST_F(CoinsFullTest, APrizeOwedFromAKilledTurnWaitsForRoomInsteadOfVanishing) {
    for (const char* key : {SpinWheel::kPrizeOwedKey, MiniGame_Reward::kPrizeOwedKey}) {
        SCOPED_TRACE(key);
        // Writing the key by hand stands for a turn that was paid for but stopped before its prize
        // was handed out.
        PlayerData::SetInt(key, 300);
        PlayerData::Coins(INT_MAX - 100);
        Hub();
        // 100 of the 300 would fit, but a prize is never split: the coins and the whole debt stay
        // as they were.
        EXPECT_EQ(PlayerData::Coins(), INT_MAX - 100);
        EXPECT_EQ(PlayerData::GetInt(key, 0), 300);
        EXPECT_TRUE(log.Contains("stays owed: the coins are full"));
        PlayerData::Coins(0);
        // Loading the menu again is what retries the payment. The key must then be gone, not just
        // zero.
        Hub();
        EXPECT_EQ(PlayerData::Coins(), 300);
        EXPECT_FALSE(prefs().HasKey(key));
    }
}
