#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"

using CoustomAdsScriptsByKZ::AdFileDownloader;

namespace {

// The frequency is how many interstitial requests make one opportunity: with 1 every request may
// show an ad, with 3 every third.
constexpr const char* kFrequency1 = R"({"frequency": 1, "isChartBoostFirst": 1})";
constexpr const char* kFrequency3 = R"({"frequency": 3, "isChartBoostFirst": 1})";

}  // namespace

class AdManagerTest : public AdsFixture {
protected:
    // A new world for the next case of a table.
    void Fresh() {
        // Web requests and background work are stopped before the world is cleared, so nothing
        // left from the last case reports into the next. Build a new manager afterwards and drop
        // pointers to the old one.
        WebClient::Shutdown();
        MediationStandIn::JoinBackground();
        Engine::Reset();
        AdOverlay::Reset();
    }
    // Keeps a mediation interstitial loaded.
    void EnsureInterstitial(AdManager* m) {
        // An ad that is already loaded is kept. A failed ASSERT here leaves only this helper, so
        // the calling test still runs on.
        if (m->CBC->IsInterstitialReady()) return;
        m->CBC->RequestInterstitial();
        Seconds(1.1f);
        ASSERT_TRUE(m->CBC->IsInterstitialReady());
    }
    // Whether the last request put an ad up; closes it.
    static std::string TakeShown() {
        // The overlay is read before it is closed, giving for example "interstitial@mediation".
        // The ad is closed, not finished, and a second call returns "none".
        std::string shown = AdOverlay::fullScreen().kind == AdOverlay::Kind::None
                                ? "none"
                                : AdOverlay::Showing() + "@" + AdOverlay::fullScreen().network;
        AdOverlay::Close();
        return shown;
    }
};

TEST_F(AdManagerTest, EveryNthInterstitialRequestIsAnOpportunity) {
    struct Case {
        const char* settings;
        int requests;
        std::vector<int> shownAt;  // 1-based request numbers
    } cases[] = {
        {kFrequency1, 4, {1, 2, 3, 4}},
        {R"({"frequency": 2})", 5, {2, 4}},
        {kFrequency3, 7, {3, 6}},
    };
    // With frequency 2 and five requests, ads appear at 2 and 4, and the fifth only starts a new
    // count. An interstitial is loaded before every request, so a request that shows nothing was
    // held back by the count and not by an empty network.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Fresh();
        SecondNetworkStandIn::SetFill(false);
        AdManager* m = MakeAdManager();
        ApplySettings(m, c.settings);
        std::vector<int> shown;
        for (int i = 1; i <= c.requests; ++i) {
            EnsureInterstitial(m);
            m->ShowInterstitialAd();
            if (TakeShown() != "none") shown.push_back(i);
        }
        EXPECT_EQ(shown, c.shownAt);
    }
}

TEST_F(AdManagerTest, AnOpportunityWithNothingReadyStillResetsTheCount) {
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    ApplySettings(m, kFrequency3);
    // The third request is an opportunity with nothing to show, and the count still returns to 0.
    // The ad loaded afterwards therefore has to wait for three more requests.
    for (int i = 1; i <= 3; ++i) m->ShowInterstitialAd();
    EXPECT_EQ(TakeShown(), "none");
    EXPECT_EQ(m->fCount, 0);
    EnsureInterstitial(m);
    m->ShowInterstitialAd();
    m->ShowInterstitialAd();
    EXPECT_EQ(m->fCount, 2);
    EXPECT_EQ(TakeShown(), "none");
    m->ShowInterstitialAd();
    EXPECT_EQ(TakeShown(), "interstitial@mediation");
    EXPECT_EQ(m->fCount, 0);
}

TEST_F(AdManagerTest, FrequencyZeroGatesBannersAndInterstitials) {
    struct Case {
        const char* name;
        bool settingsArrive;  // false: the settings never come
    } cases[] = {{"settings say 0", true}, {"settings missing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AdManager* m = MakeAdManager();
        // The manager's own first download must end before the check below, or downloading() could
        // be true for that reason instead of because of the banner request.
        ASSERT_TRUE(FramesUntil([&] { return !m->fd->downloading(); }));
        if (c.settingsArrive) ApplySettings(m, R"({"frequency": 0, "isChartBoostFirst": 1})");
        m->CBC->RequestInterstitial();  // straight through the adapter: not gated
        Seconds(1.1f);
        // Counted after the direct request, so an unchanged number later means that
        // LoadInterstitialAd asked for nothing.
        int interstitialRequests = MediationStandIn::CountCalls("interstitial");

        m->ShowBannerAdTop();
        // Asking for a banner without settings starts the download again; a known frequency of 0
        // does not.
        EXPECT_EQ(m->fd->downloading(), !c.settingsArrive);
        m->LoadInterstitialAd();
        m->ShowInterstitialAd();
        Frames(3);
        EXPECT_EQ(m->fCount, 0);
        EXPECT_EQ(MediationStandIn::CountCalls("banner"), 0);
        EXPECT_EQ(MediationStandIn::CountCalls("interstitial"), interstitialRequests);
        EXPECT_EQ(AdOverlay::Showing(), "none");
        // The ad loaded through the adapter is still there: the gate held it back without using it
        // up.
        EXPECT_TRUE(m->isInterstitialReady());
    }
}

TEST_F(AdManagerTest, NetworkChoiceFollowsThePriorityOrder) {
    const Sequence CB = Sequence::ChartBoost, U = Sequence::Unity;
    // A value that belongs to neither network; its place in the order is passed over.
    const Sequence nobody = static_cast<Sequence>(7);
    struct Case {
        std::array<Sequence, 2> priority;
        bool mediationReady, secondReady;
        const char* interstitial;  // what ShowInterstitialAd puts up
        const char* rewarded;      // what ShowRewardedVideoAd puts up
    } cases[] = {
        {{CB, U}, true, true, "interstitial@mediation", "rewarded@mediation"},
        {{U, CB}, true, true, "interstitial@second", "rewarded@second"},
        {{U, CB}, true, false, "interstitial@mediation", "rewarded@mediation"},
        {{CB, U}, false, true, "interstitial@second", "rewarded@second"},
        {{CB, CB}, false, true, "none", "none"},
        {{U, U}, true, true, "interstitial@second", "rewarded@second"},
        {{nobody, CB}, true, true, "interstitial@mediation", "rewarded@mediation"},
        {{nobody, nobody}, true, true, "none", "none"},
        {{CB, U}, false, false, "none", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (int)c.priority[0] << "," << (int)c.priority[1] << " mediation "
                     << c.mediationReady << " second " << c.secondReady);
        // Interstitial and rewarded video each get a world of their own. Frequency 1 makes every
        // request an opportunity, so the network choice alone decides.
        for (bool rewarded : {false, true}) {
            Fresh();
            SecondNetworkStandIn::SetFill(c.secondReady);
            AdManager* m = MakeAdManager();
            ApplySettings(m, kFrequency1);
            if (c.mediationReady) LoadEverything(m);
            Seconds(1.1f);
            // Written straight to the field after the settings, so it replaces whatever order they
            // gave.
            m->priority = c.priority;
            // Readiness looks at both networks and ignores the order. With mediation listed twice
            // and only the second network filled, both checks are true and yet nothing is shown.
            ASSERT_EQ(m->isInterstitialReady(), c.mediationReady || c.secondReady);
            ASSERT_EQ(m->isRewardedVideoReady(), c.mediationReady || c.secondReady);
            if (rewarded) {
                m->ShowRewardedVideoAd(nullptr);
                // With no rewarded video the fallback interstitial has nothing either here.
                EXPECT_EQ(TakeShown(), c.rewarded);
            } else {
                m->ShowInterstitialAd();
                EXPECT_EQ(TakeShown(), c.interstitial);
            }
        }
    }
}

TEST_F(AdManagerTest, RewardedVideoFallsBackToOneInterstitialRequest) {
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    ApplySettings(m, R"({"frequency": 2, "isChartBoostFirst": 1})");
    EnsureInterstitial(m);
    ASSERT_FALSE(m->isRewardedVideoReady());

    m->ShowRewardedVideoAd(nullptr);  // counts as request 1
    EXPECT_EQ(m->fCount, 1);
    EXPECT_EQ(TakeShown(), "none");
    m->ShowRewardedVideoAd(nullptr);  // request 2: an interstitial instead
    EXPECT_EQ(m->fCount, 0);
    // Read without closing, because the ad has to stay up for Finish. Watching the fallback
    // interstitial to its end earns no reward.
    EXPECT_EQ(AdOverlay::Showing(), "interstitial");
    AdOverlay::Finish();
    Frames(1);
    EXPECT_FALSE(m->canGiveReward(nullptr));
}

TEST_F(AdManagerTest, RewardedVideoAndItsFlagsWorkBeforeTheSettingsArrive) {
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    // No settings have arrived, a state that stops banners and interstitials; rewarded video must
    // load, show and pay out all the same.
    ASSERT_FALSE(m->fd->checkFreq);
    m->LoadRewardedVideoAd();
    EXPECT_EQ(MediationStandIn::CountCalls("rewarded"), 1);
    Seconds(1.1f);
    ASSERT_TRUE(m->isRewardedVideoReady());
    m->ShowRewardedVideoAd(nullptr);
    EXPECT_EQ(AdOverlay::Showing(), "rewarded");
    AdOverlay::Finish();
    EXPECT_TRUE(m->canGiveReward(nullptr));
}

TEST_F(AdManagerTest, OneReportClearsBothRewardFlags) {
    AdManager* m = MakeAdManager();
    struct Case {
        bool mediation, second, expected;
    } cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    // Either network's flag is enough for a reward. Reading leaves both flags set, and one report
    // clears both, so a reward can't be paid a second time from the other network.
    for (const Case& c : cases) {
        m->CBC->canGiveReward = c.mediation;
        m->unityAds->canGiveUnityReward = c.second;
        EXPECT_EQ(m->canGiveReward(nullptr), c.expected);
        EXPECT_EQ(m->canGiveReward(nullptr), c.expected) << "reading takes nothing";
        m->ReportRewardIsGiven(nullptr);
        EXPECT_FALSE(m->canGiveReward(nullptr));
        EXPECT_FALSE(m->CBC->canGiveReward);
        EXPECT_FALSE(m->unityAds->canGiveUnityReward);
    }
}

TEST_F(AdManagerTest, ChangePriorityAndSwitch) {
    AdManager* m = MakeAdManager();
    using P = std::array<Sequence, 2>;
    const P mediationFirst{Sequence::ChartBoost, Sequence::Unity};
    const P secondFirst{Sequence::Unity, Sequence::ChartBoost};
    EXPECT_EQ(m->priority, mediationFirst);
    struct Case {
        int value;
        P expected;
    } cases[] = {{0, secondFirst}, {1, mediationFirst}, {2, secondFirst}, {-1, secondFirst}};
    // Only 1 puts mediation first; 2 and -1 act like 0. The last case leaves the second network
    // first, so the order is set back before Switch is tried.
    for (const Case& c : cases) {
        m->ChangePriority(c.value);
        EXPECT_EQ(m->priority, c.expected) << c.value;
    }
    m->ChangePriority(1);
    m->Switch();
    EXPECT_EQ(m->priority, secondFirst);
    m->Switch();
    EXPECT_EQ(m->priority, mediationFirst);
}

TEST_F(AdManagerTest, BannersGoThroughTheMediationNetworkAtTheTop) {
    AdManager* m = MakeAdManager();
    ApplySettings(m, kFrequency3);
    // The bottom banner does nothing at all: even after the fill time there is no request and
    // nothing on screen.
    m->ShowBannerAdBottom();
    Seconds(1.1f);
    EXPECT_EQ(AdOverlay::Showing(), "none");
    EXPECT_EQ(MediationStandIn::CountCalls("banner"), 0);

    m->ShowBannerAdTop();
    ASSERT_EQ(MediationStandIn::CountCalls("banner"), 1);
    // The newest recorded call. DestroyBanner is recorded too, so the banner request has to be
    // looked at before it.
    const MediationStandIn::Call& call = MediationStandIn::calls().back();
    EXPECT_EQ(call.adUnitId, m->CBC->bannerAdUId[0]);
    EXPECT_EQ(call.position, MediationBannerPosition::TopCenter);
    EXPECT_EQ(call.maxAdSize, MediationMaxAdSize::ScreenWidthHeight50);
    Seconds(1.1f);
    EXPECT_TRUE(AdOverlay::banner().visible);
    EXPECT_TRUE(AdOverlay::banner().top);
    EXPECT_TRUE(log.Contains("Banner Loadd " + m->CBC->bannerAdUId[0]));

    m->DestroyBanner();
    EXPECT_EQ(MediationStandIn::CountCalls("destroyBanner"), 1);
    EXPECT_FALSE(AdOverlay::banner().visible);
}

TEST_F(AdManagerTest, AFailureWhileChoosingAnInterstitialIsLogged) {
    SecondNetworkStandIn::SetFill(false);
    AdManager* m = MakeAdManager();
    ApplySettings(m, kFrequency1);
    // With frequency 1 the request gets as far as choosing an ad and fails there. The failure ends
    // as a log line, and the count has still gone back to 0.
    m->CBC->interstitialAdUId.clear();  // no ad unit at the index in use
    m->ShowInterstitialAd();
    EXPECT_TRUE(log.Contains("no interstitial ad unit at index 0"));
    EXPECT_EQ(m->fCount, 0);
    EXPECT_EQ(AdOverlay::Showing(), "none");
}

TEST_F(AdManagerTest, TheFirstAdManagerSurvivesAndLaterCopiesAreRemoved) {
    SceneManager::Register("First", [] { AuthorAdManager(); });
    SceneManager::Register("Second", [] {
        AuthorAdManager();
        GameObject::Create("Board");
    });
    SceneManager::LoadNow("First");
    Frames(2);
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_TRUE(first->gameObject()->persistent());

    SceneManager::LoadScene("Second");
    // For this one frame both managers exist, and Instance must already ignore the copy. The next
    // frame removes the copy alone: Board, from the same scene, stays.
    Frames(1);  // the copy wakes
    ASSERT_EQ(FindObjectsOfType<AdManager>().size(), 2u);
    EXPECT_EQ(AdManager::Instance(), first);
    Frames(1);
    std::vector<AdManager*> managers = FindObjectsOfType<AdManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_NE(GameObject::Find("Board"), nullptr);
    // The copy's adapters let go of the networks.
    EXPECT_EQ(MediationSdk::events().OnInterstitialLoadedEvent.Count(), 1);
    // One listener is the first manager's; two would mean that the removed copy still hears the
    // network.
    EXPECT_EQ(SecondNetworkStandIn::listenerCount(), 1);
}
