#include <gtest/gtest.h>

#include "platform/engine/NumberFormat.h"
#include "rewards/RewadedScene.h"
#include "rewards_fixture.h"

class VideoCoinsTest : public RewardsFixture {
protected:
    static Image* Fill() { return FindPath("Canvas/Card/Fill")->GetComponent<Image>(); }
    void WatchAndWait() {
        WatchAVideo(FindObjectOfType<RewadedScene>());
        Seconds(1.05f);
    }
};

TEST_F(VideoCoinsTest, TheLadderPaysFiftyUpToTwoHundredFiftyThenStartsAgain) {
    Open("RewardedVideo");
    int expected[] = {50, 150, 300, 500, 750, 800};
    float fills[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.2f};
    for (int i = 0; i < 6; ++i) {
        WatchAndWait();
        EXPECT_EQ(PlayerData::Coins(), expected[i]) << i;
        EXPECT_NEAR(Fill()->fillAmount(), fills[i], 1e-5) << i;
        // The label counts up to the new total while the coins fly.
        Seconds(1.0f);
        EXPECT_EQ(TextAt("Canvas/Coins"), FormatCoins(expected[i]));
    }
}

TEST_F(VideoCoinsTest, ComingBackStartsTheLadderAtFifty) {
    Open("RewardedVideo");
    WatchAndWait();
    WatchAndWait();
    ASSERT_EQ(PlayerData::Coins(), 150);
    Open("RewardedVideo");
    EXPECT_FLOAT_EQ(Fill()->fillAmount(), 0.0f);
    WatchAndWait();
    EXPECT_EQ(PlayerData::Coins(), 200);
}

TEST_F(VideoCoinsTest, TheWatchButtonShowsOnlyWhileAVideoIsReady) {
    Open("RewardedVideo");
    AdOverlay::SetFill("mediation", false);
    AdOverlay::SetFill("second", false);
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Canvas/Watch"));
    EXPECT_TRUE(Shown("Canvas/AdNotLoaded"));
    AdOverlay::ClearFill();
    LoadEverything(AdManager::Instance());
    Seconds(1.1f);
    EXPECT_TRUE(Shown("Canvas/Watch"));
    EXPECT_FALSE(Shown("Canvas/AdNotLoaded"));
    Click("Canvas/Watch");
    EXPECT_FALSE(Shown("Canvas/Watch"));
    EXPECT_EQ(PlayerData::Coins(), 0);  // the click pays nothing
}

TEST_F(VideoCoinsTest, AVideoClosedEarlyPaysNothing) {
    Open("RewardedVideo");
    LoadEverything(AdManager::Instance());
    AdManager::Instance()->ShowRewardedVideoAd(FindObjectOfType<RewadedScene>());
    AdOverlay::Close();
    Seconds(2.1f);
    EXPECT_EQ(PlayerData::Coins(), 0);
}
