#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"

using CoustomAdsScriptsByKZ::unityAds;

class SecondAdapterTest : public AdsFixture {
protected:
    // Keeps the texts of the error-level lines in the order they were logged, so one comparison
    // fixes wording, count and order together.
    static std::vector<std::string> ErrorLines(const LogCapture& capture) {
        std::vector<std::string> out;
        for (const LogCapture::Line& l : capture.Lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST_F(SecondAdapterTest, StartsTheNetworkWithTheAdManagersSettings) {
    AdManager* m = MakeAdManager();
    EXPECT_TRUE(SecondNetworkSdk::isInitialized());
    EXPECT_EQ(SecondNetworkStandIn::gameId(), m->unityId);
    EXPECT_EQ(SecondNetworkStandIn::testMode(), m->isTestMode);
    EXPECT_EQ(SecondNetworkStandIn::listenerCount(), 1);
    EXPECT_FALSE(m->unityAds->isUnityinterstitialLoaded());
    Seconds(1.1f);
    EXPECT_TRUE(m->unityAds->isUnityinterstitialLoaded());
    EXPECT_TRUE(m->unityAds->isUnityRewardedVideoReady());
    Destroy(m->gameObject());
    // The count is read a frame after Destroy. The network holds its listeners by address, so one
    // left behind would point at an object that is gone.
    Frames(1);
    EXPECT_EQ(SecondNetworkStandIn::listenerCount(), 0);
}

TEST_F(SecondAdapterTest, OnlyARewardedVideoWatchedToTheEndRaisesTheFlag) {
    AdManager* m = MakeAdManager();
    unityAds* u = m->unityAds;
    // The flag needs both a Finished result and an exact match with the manager's setting.
    // "RewardedVideo" with a capital R earns nothing, and once the setting is "bonusCoins" the
    // name "rewardedVideo" earns nothing either, so the name cannot be fixed in the adapter.
    struct Case {
        const char* rewardedPlacement;  // the ad manager's setting
        const char* placement;
        ShowResult result;
        bool flag;
    } cases[] = {
        {"rewardedVideo", "rewardedVideo", ShowResult::Finished, true},
        {"rewardedVideo", "rewardedVideo", ShowResult::Skipped, false},
        {"rewardedVideo", "rewardedVideo", ShowResult::Failed, false},
        {"rewardedVideo", "RewardedVideo", ShowResult::Finished, false},
        {"rewardedVideo", "video", ShowResult::Finished, false},
        {"bonusCoins", "bonusCoins", ShowResult::Finished, true},
        {"bonusCoins", "rewardedVideo", ShowResult::Finished, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.rewardedPlacement << " / " << c.placement << " " << ToString(c.result));
        // Changed on a manager that is already running, so the adapter has to look the name up
        // when the callback comes instead of keeping an early copy.
        m->unityRewardedPlacementName = c.rewardedPlacement;
        // Cleared first, since a true left from the row before would let the next true pass
        // unearned and make the next false fail.
        u->canGiveUnityReward = false;
        u->OnAdsDidFinish(c.placement, c.result);
        EXPECT_EQ(u->canGiveUnityReward, c.flag);
    }
    // The other callbacks change nothing.
    u->canGiveUnityReward = false;
    u->OnAdsReady("rewardedVideo");
    u->OnAdsDidStart("rewardedVideo");
    u->OnAdsDidError("broken");
    EXPECT_FALSE(u->canGiveUnityReward);
}

TEST_F(SecondAdapterTest, ShowsOnlyWhatIsReady) {
    // Set before the manager exists, so that its opening loads come back empty and both show calls
    // find nothing to put up.
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    unityAds* u = m->unityAds;
    Seconds(1.1f);
    u->ShowUnityInterStitial();
    u->ShowRewardedVideo();
    EXPECT_EQ(AdOverlay::Showing(), "none");

    SecondNetworkStandIn::SetFill(true);
    Seconds(1.1f);  // the network tries again by itself
    u->ShowUnityInterStitial();
    EXPECT_EQ(AdOverlay::Showing(), "interstitial");
    EXPECT_EQ(AdOverlay::fullScreen().network, "second");
    // Finish reports the ad as watched to the end, so the flag cannot stay false merely for lack
    // of watching.
    AdOverlay::Finish();
    EXPECT_FALSE(u->canGiveUnityReward) << "a finished interstitial earns nothing";

    u->ShowRewardedVideo();
    EXPECT_EQ(AdOverlay::Showing(), "rewarded");
    AdOverlay::Finish();
    EXPECT_TRUE(u->canGiveUnityReward);
}

TEST_F(SecondAdapterTest, OneBannerLoadAtATimeAndAFailureAllowsAnother) {
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    unityAds* u = m->unityAds;
    u->LoadBanner();
    // Comes while the first load is still pending, so it must add no request.
    u->LoadBanner();
    EXPECT_EQ(SecondNetworkStandIn::bannerLoadRequests(), 1);
    EXPECT_TRUE(u->isBannerRequested);
    Seconds(1.1f);
    EXPECT_FALSE(u->isBannerRequested);
    EXPECT_TRUE(log.Contains("bannerLoadError No fill"));

    SecondNetworkStandIn::SetFill(true);
    u->LoadBanner();
    EXPECT_EQ(SecondNetworkStandIn::bannerLoadRequests(), 2);
    Seconds(1.1f);
    EXPECT_TRUE(u->isUnityBannerReady());
    EXPECT_TRUE(u->isBannerRequested) << "only a failure clears it";
    // The flag is still up after the successful load, so this call asks for nothing and the count
    // stays at 2.
    u->LoadBanner();
    EXPECT_EQ(SecondNetworkStandIn::bannerLoadRequests(), 2);
}

TEST_F(SecondAdapterTest, BannerShowAndDestroyLogAtErrorLevel) {
    AdManager* m = MakeAdManager();
    unityAds* u = m->unityAds;
    {
        LogCapture lines;
        // With no banner loaded the call still writes both lines, each ending in False, but
        // nothing reaches the network.
        u->showBannerTop();
        EXPECT_EQ(ErrorLines(lines),
                  (std::vector<std::string>{"banner readyFalse", "Baner showFalse"}));
        EXPECT_FALSE(AdOverlay::banner().visible);
        EXPECT_EQ(SecondNetworkStandIn::bannerShows(), 0);
    }
    u->LoadBanner();
    Seconds(1.1f);
    {
        LogCapture lines;
        u->ShowBanner(true);
        // The texts are matched whole, spelling included, so rewording a log message in the
        // adapter breaks this test.
        EXPECT_EQ(ErrorLines(lines),
                  (std::vector<std::string>{"banner readyTrue", "Baner showTrue"}));
        EXPECT_TRUE(AdOverlay::banner().visible);
        EXPECT_TRUE(AdOverlay::banner().top);
        EXPECT_EQ(SecondNetworkStandIn::bannerPosition(), SecondBannerPosition::TopCenter);
    }
    u->ShowBanner(false);
    EXPECT_EQ(SecondNetworkStandIn::bannerPosition(), SecondBannerPosition::BottomCenter);
    EXPECT_FALSE(AdOverlay::banner().top);
    u->ShowBannerBotom();
    // The three are ShowBanner(true), ShowBanner(false) and ShowBannerBotom. The showBannerTop
    // call made before the load is not counted.
    EXPECT_EQ(SecondNetworkStandIn::bannerShows(), 3);
    {
        LogCapture lines;
        u->destroyBanner();
        EXPECT_EQ(ErrorLines(lines), (std::vector<std::string>{"Baner show dddd"}));
        EXPECT_FALSE(AdOverlay::banner().visible);
        EXPECT_FALSE(u->isUnityBannerReady());
    }
}

TEST_F(SecondAdapterTest, ABannerErrorAfterTheAdapterIsGoneIsDropped) {
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    m->unityAds->LoadBanner();
    // The load is still pending when its adapter goes. The wait below is long enough for the
    // failure to arrive, and since the adapter is what writes the error line, its absence means
    // the late callback did not run there.
    Destroy(m->gameObject());
    Seconds(1.1f);
    EXPECT_FALSE(log.Contains("bannerLoadError"));
}
