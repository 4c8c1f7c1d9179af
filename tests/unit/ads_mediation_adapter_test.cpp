/*
 * Drives the MoPubAdsCaller component from both ends. Some tests raise SDK events by hand and
 * check the log lines, the reward flag and the subscription counts; others call its request and
 * show methods, let game time pass, then read the recorded network calls and the overlay. Events
 * and recorded calls are reached through static accessors, so each expected count or index relies
 * on a test starting from a fresh state. Ad units are filled in after the component is added, and
 * frames must run before start-up work such as SDK initialisation or plugin loading happens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "platform/sdk/MediationSdkStartup.h"

// Adds to the shared fixture an adapter with known ad units and a count of its event handlers.
class MediationAdapterTest : public AdsFixture {
protected:
    // Each list has two distinct entries, so a recorded id reveals both which list and which index
    // a request used. The game object holds the component; tests end its life through Destroy on
    // that object, not by deleting the pointer.
    MoPubAdsCaller* MakeAdapter() {
        GameObject* o = GameObject::Create("Ads");
        auto* a = o->AddComponent<MoPubAdsCaller>();
        a->bannerAdUId = {"banner-a", "banner-b"};
        a->interstitialAdUId = {"inter-a", "inter-b"};
        a->rewardedVideoAdId = {"rv-a", "rv-b"};
        return a;
    }
    // Sums the handlers of twelve events, which gives 12 for one enabled adapter and 0 for a
    // disabled one. OnSdkInitializedEvent is left out because its handler stays through a disable
    // and goes with the object, so tests count it separately.
    static int Subscriptions() {
        MediationEvents& ev = MediationSdk::events();
        return ev.OnBannerLoadedEvent.Count() + ev.OnBannerFailedEvent.Count() +
               ev.OnInterstitialLoadedEvent.Count() + ev.OnInterstitialFailedEvent.Count() +
               ev.OnInterstitialDismissedEvent.Count() + ev.OnRewardedVideoLoadedEvent.Count() +
               ev.OnRewardedVideoFailedEvent.Count() + ev.OnRewardedVideoFailedToPlayEvent.Count() +
               ev.OnRewardedVideoClosedEvent.Count() +
               ev.OnRewardedVideoReceivedRewardEvent.Count() + ev.OnImpressionTrackedEvent.Count() +
               ev.OnImpressionTrackedEventBg.Count();
    }
};

// Pins the exact text of each handler's line, spelling and repeated spaces included. An empty
// error must also drop the ": " before it, as the two banner failure cases show.
TEST_F(MediationAdapterTest, EventsAreLoggedAsTheGameWritesThem) {
    MakeAdapter();
    MediationEvents& ev = MediationSdk::events();
    // The lambdas below hold this by reference, so it has to outlive the loop. Expected lines are
    // built with its own ToString, which leaves the format of the data free to change.
    ImpressionData data{"inter-a", "Interstitial", "sample", 0.5};
    struct Case {
        std::function<void()> raise;
        std::string line;
    } cases[] = {
        {[&] { ev.OnBannerLoadedEvent.Invoke("banner-a", 50.0f); }, "Banner Loadd banner-a"},
        {[&] { ev.OnBannerFailedEvent.Invoke("banner-a", "No fill"); },
         "Error: Failed to load banner ad unit banner-a: No fill"},
        {[&] { ev.OnBannerFailedEvent.Invoke("banner-a", ""); },
         "Error: Failed to load banner ad unit banner-a"},
        {[&] { ev.OnInterstitialLoadedEvent.Invoke("inter-a"); }, "Banner Loaded inter-a"},
        {[&] { ev.OnInterstitialFailedEvent.Invoke("inter-a", "No fill"); },
         "inter-a loaded  interstitial No fill"},
        {[&] { ev.OnInterstitialDismissedEvent.Invoke("inter-a"); },
         "inter-a Dissmiss   interstitial "},
        {[&] { ev.OnRewardedVideoLoadedEvent.Invoke("rv-a"); }, "rv-a Loaded   RV "},
        {[&] { ev.OnRewardedVideoFailedEvent.Invoke("rv-a", "timeout"); },
         "Error: Failed to load rewarded video ad unit rv-a: timeout"},
        {[&] { ev.OnRewardedVideoFailedToPlayEvent.Invoke("rv-a", "expired"); },
         "Error: Failed to play rewarded video ad unit rv-a: expired"},
        {[&] { ev.OnRewardedVideoClosedEvent.Invoke("rv-a"); }, "rv-a Dissmiss   RV "},
        {[&] { ev.OnImpressionTrackedEvent.Invoke("inter-a", data); },
         "inter-a OnImpressionTrackedEvent " + data.ToString()},
        {[&] { ev.OnImpressionTrackedEventBg.Invoke("inter-a", data); },
         "inter-a OnImpressionTrackedEventBg " + data.ToString()},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps earlier lines out of the count below.
        LogCapture lines;
        c.raise();
        std::vector<LogCapture::Line> got = lines.Lines();
        // Stops the test before got[0] is read when nothing was logged, and also catches an event
        // handled twice.
        ASSERT_EQ(got.size(), 1u) << c.line;
        EXPECT_EQ(got[0].text, c.line);
        // Holds even for texts that begin with "Error:", so failures reported by the network do
        // not add to the error count.
        EXPECT_EQ(got[0].level, LogLevel::Info);
    }
}

TEST_F(MediationAdapterTest, OnlyTheRewardEventRaisesTheFlag) {
    MoPubAdsCaller* a = MakeAdapter();
    MediationEvents& ev = MediationSdk::events();
    ev.OnRewardedVideoClosedEvent.Invoke("rv-a");
    ev.OnRewardedVideoFailedToPlayEvent.Invoke("rv-a", "x");
    ev.OnRewardedVideoFailedEvent.Invoke("rv-a", "x");
    ev.OnInterstitialDismissedEvent.Invoke("inter-a");
    // A close, two kinds of failure and an interstitial's dismissal have all been raised by now,
    // and none may count as a reward.
    EXPECT_FALSE(a->canGiveReward);
    ev.OnRewardedVideoReceivedRewardEvent.Invoke("another unit", "", 0.0f);
    ev.OnRewardedVideoReceivedRewardEvent.Invoke("rv-a", "coins", 2.0f);
    EXPECT_TRUE(a->canGiveReward);
    // A screen may look at the flag only after the video has closed, so clearing it here would
    // lose a reward already earned.
    ev.OnRewardedVideoClosedEvent.Invoke("rv-a");
    EXPECT_TRUE(a->canGiveReward) << "closing does not clear it";
}

TEST_F(MediationAdapterTest, HandlersFollowEnableAndDisable) {
    MoPubAdsCaller* a = MakeAdapter();
    // No frame has run yet: the subscriptions are made as soon as the component is added.
    EXPECT_EQ(Subscriptions(), 12);
    // The initialised handler is looked for after a frame, unlike the other twelve, which are
    // there at once.
    Frames(1);
    EXPECT_EQ(MediationSdk::events().OnSdkInitializedEvent.Count(), 1);
    a->enabled(false);
    EXPECT_EQ(Subscriptions(), 0);
    // Going on, off and on again must end at 12. A disable that left handlers behind would give 24
    // and log each event twice.
    a->enabled(true);
    a->enabled(false);
    a->enabled(true);
    EXPECT_EQ(Subscriptions(), 12);
    // Deactivating the object has the same effect as disabling the component, and the initialised
    // handler again survives.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Subscriptions(), 0);
    EXPECT_EQ(MediationSdk::events().OnSdkInitializedEvent.Count(), 1);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Subscriptions(), 12);
    // The counts are read after one more frame, so the removal need not happen inside Destroy
    // itself. This is the one step that also takes the initialised handler away.
    Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(Subscriptions(), 0);
    EXPECT_EQ(MediationSdk::events().OnSdkInitializedEvent.Count(), 0);
}

TEST_F(MediationAdapterTest, RequestsCarryTheirAdUnitsAndArguments) {
    MoPubAdsCaller* a = MakeAdapter();
    a->RequestInterstitial();
    a->RequestRewardedVideo();
    a->RequestShowBanner();
    a->RequestShowBanner(MediationBannerPosition::BottomCenter);
    a->DestroyBanner();
    // A reference to the growing list, in call order: index 0 is the interstitial and index 4 the
    // banner's destruction.
    const std::vector<MediationStandIn::Call>& calls = MediationStandIn::calls();
    // Guards the fixed indices below against reading past the end.
    ASSERT_EQ(calls.size(), 5u);

    EXPECT_EQ(calls[0].what, "interstitial");
    EXPECT_EQ(calls[0].adUnitId, "inter-a");
    EXPECT_EQ(calls[0].keywords, "");
    EXPECT_EQ(calls[0].userDataKeywords, "");

    EXPECT_EQ(calls[1].what, "rewarded");
    EXPECT_EQ(calls[1].adUnitId, "rv-a");
    // The rewarded request passes these fixed arguments, whereas the interstitial one above leaves
    // its keywords empty.
    EXPECT_TRUE(calls[1].mediationSettings.empty());
    EXPECT_EQ(calls[1].keywords, "rewarded, video, mopub");
    EXPECT_EQ(calls[1].userDataKeywords, "");
    EXPECT_DOUBLE_EQ(calls[1].latitude, 37.7833);
    EXPECT_DOUBLE_EQ(calls[1].longitude, 122.4167);
    EXPECT_EQ(calls[1].customerId, "customer101");

    EXPECT_EQ(calls[2].what, "banner");
    EXPECT_EQ(calls[2].adUnitId, "banner-a");
    // Calling without an argument means the top centre; the next call shows that a given position
    // replaces it.
    EXPECT_EQ(calls[2].position, MediationBannerPosition::TopCenter);
    EXPECT_EQ(calls[2].maxAdSize, MediationMaxAdSize::ScreenWidthHeight50);
    EXPECT_EQ(calls[3].position, MediationBannerPosition::BottomCenter);
    EXPECT_EQ(calls[4].what, "destroyBanner");
    EXPECT_EQ(calls[4].adUnitId, "banner-a");

    // The indices pick the ad unit.
    a->interstitialIndex = 1;
    // With both indices at 1 the second entries are used, so recorded calls 5 and 6 name "inter-b"
    // and "rv-b".
    a->RvIndex = 1;
    a->RequestInterstitial();
    a->RequestRewardedVideo();
    EXPECT_EQ(MediationStandIn::calls()[5].adUnitId, "inter-b");
    EXPECT_EQ(MediationStandIn::calls()[6].adUnitId, "rv-b");
}

TEST_F(MediationAdapterTest, ShowsWhatLoadedAndNeverReloadsByItself) {
    MoPubAdsCaller* a = MakeAdapter();
    EXPECT_FALSE(a->IsInterstitialReady());
    a->RequestInterstitial();
    a->RequestRewardedVideo();
    // The two waits bracket the load time: nothing is ready at 0.5 seconds, and both ads are at
    // 1.1.
    Seconds(0.5f);
    EXPECT_FALSE(a->isInterstitialReady());
    Seconds(0.6f);
    // The two spellings of the readiness query are separate methods and have to agree.
    EXPECT_TRUE(a->isInterstitialReady());
    EXPECT_TRUE(a->IsInterstitialReady());
    EXPECT_TRUE(a->IsRVReady());
    EXPECT_TRUE(a->IsRewardedVideoReady());

    a->ShowInterstitial();
    EXPECT_EQ(AdOverlay::Showing(), "interstitial");
    // Showing uses up the loaded ad at once, before the overlay closes.
    EXPECT_FALSE(a->IsInterstitialReady());
    AdOverlay::Close();
    EXPECT_TRUE(log.Contains("inter-a Dissmiss   interstitial "));

    a->ShowRewardedVideo();
    EXPECT_EQ(AdOverlay::Showing(), "rewarded");
    // No custom data is passed at all, which differs from passing an empty string.
    EXPECT_EQ(MediationStandIn::lastCustomData(), std::nullopt);
    AdOverlay::Close();  // before its end: no reward
    EXPECT_FALSE(a->canGiveReward);
    EXPECT_TRUE(log.Contains("rv-a Dissmiss   RV "));

    // Three seconds is well beyond the load time, so an automatic reload would show here as a
    // second call.
    Seconds(3.0f);
    EXPECT_EQ(MediationStandIn::CountCalls("interstitial"), 1);
    EXPECT_EQ(MediationStandIn::CountCalls("rewarded"), 1);
    EXPECT_FALSE(a->IsRewardedVideoReady());

    // Showing with nothing loaded is left to the network, which reports it.
    a->ShowRewardedVideo();
    // The text stops after the unit's name, so the network's own reason can vary.
    EXPECT_TRUE(log.Contains("Error: Failed to play rewarded video ad unit rv-a: "));
    EXPECT_EQ(AdOverlay::Showing(), "none");
}

TEST_F(MediationAdapterTest, StartUpLoadsThePluginsTwoSecondsLater) {
    MoPubAdsCaller* a = MakeAdapter();
    Frames(1);
    // Checks just before and just after the delay: 1.9 seconds give no call, 2.1 give all three.
    Seconds(1.9f);
    EXPECT_EQ(MediationStandIn::CountCalls("plugins"), 0);
    Seconds(0.2f);
    std::vector<std::vector<std::string>> lists;
    for (const MediationStandIn::Call& c : MediationStandIn::calls())
        if (c.what == "plugins") lists.push_back(c.adUnitIds);
    // One call per kind of ad, in the order banner, interstitial, rewarded, each with its whole
    // list and not just the unit at the current index.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], a->bannerAdUId);
    EXPECT_EQ(lists[1], a->interstitialAdUId);
    EXPECT_EQ(lists[2], a->rewardedVideoAdId);
}

TEST_F(MediationAdapterTest, InitialisedHandlerLogsAndTakesTheConsentAnswers) {
    MoPubAdsCaller* a = MakeAdapter();
    // The start-up component initialises the SDK once frames run, so its ad unit and the consent
    // answers must be set before Frames below.
    auto* startup = a->gameObject()->AddComponent<MediationSdkStartup>();
    startup->adUnitId = "banner-a";
    MediationConsentState consent;
    consent.canCollectPersonalInfo = false;
    consent.currentConsentStatus = MediationConsentStatus::Denied;
    consent.shouldShowConsentDialog = true;
    consent.isGdprApplicable = true;
    MediationStandIn::SetConsentState(consent);
    // Empty means not answered yet, which is kept apart from a definite false.
    EXPECT_EQ(a->_isGdprApplicable, std::nullopt);
    Frames(2);
    ASSERT_TRUE(MediationSdk::IsSdkInitialized());
    EXPECT_TRUE(log.Contains("Mediation SDK initialized for ad unit banner-a"));
    EXPECT_FALSE(a->_canCollectPersonalInfo);
    EXPECT_EQ(a->_currentConsentStatus, MediationConsentStatus::Denied);
    EXPECT_TRUE(a->_shouldShowConsentDialog);
    EXPECT_EQ(a->_isGdprApplicable, std::optional<bool>(true));
}

TEST_F(MediationAdapterTest, TheBackgroundImpressionComesFromAnotherThread) {
    MoPubAdsCaller* a = MakeAdapter();
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    // The sink can be called from the impression's own thread as well as this one, hence the lock.
    // The "Bg" ending keeps out the line of the other impression event.
    int sink = Debug::AddSink([&](LogLevel, const std::string& line) {
        if (line.find("OnImpressionTrackedEventBg") == std::string::npos) return;
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
    });
    a->RequestInterstitial();
    Seconds(1.1f);
    a->ShowInterstitial();
    // Joining first ensures the background line has arrived before the sink is removed, and lets
    // the vector be read below without the lock.
    MediationStandIn::JoinBackground();
    Debug::RemoveSink(sink);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    // The brace right after the name matters: the "Bg" line does not contain this text, so each
    // check needs its own event.
    EXPECT_TRUE(log.Contains("inter-a OnImpressionTrackedEvent {"));
    EXPECT_TRUE(log.Contains("inter-a OnImpressionTrackedEventBg {"));
}

// An authoring slip in the lists is logged and skipped on every path, never an end of the game.
TEST_F(MediationAdapterTest, AnAdUnitListWithoutTheIndexInUseIsLoggedAndSkipped) {
    MoPubAdsCaller* a = MakeAdapter();
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* kind;
    } cases[] = {
        {"banner", [&] { a->RequestShowBanner(); }, "banner"},
        {"banner destroy", [&] { a->DestroyBanner(); }, "banner"},
        {"interstitial load", [&] { a->RequestInterstitial(); }, "interstitial"},
        {"interstitial ready", [&] { EXPECT_FALSE(a->IsInterstitialReady()); }, "interstitial"},
        {"interstitial show", [&] { a->ShowInterstitial(); }, "interstitial"},
        {"rewarded load", [&] { a->RequestRewardedVideo(); }, "rewarded video"},
        {"rewarded ready", [&] { EXPECT_FALSE(a->IsRewardedVideoReady()); }, "rewarded video"},
        {"rewarded show", [&] { a->ShowRewardedVideo(); }, "rewarded video"},
    };
    // Three ways for an index to miss: past the end of two entries, below zero, and an empty list
    // that no index fits.
    a->bannerIndex = 5;
    a->interstitialIndex = -1;
    a->rewardedVideoAdId.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture lines;
        // The readiness queries must answer false here as well, not throw.
        EXPECT_NO_THROW(c.call());
        EXPECT_TRUE(lines.Contains(std::string("no ") + c.kind + " ad unit at index"));
        // Exactly one error for each call, so a bad list is reported once and not again further
        // down.
        EXPECT_EQ(lines.Errors(), 1);
    }
    // None of the eight calls reached the network. No frame runs in this test, so the delayed
    // plugin loading cannot add any.
    EXPECT_TRUE(MediationStandIn::calls().empty());
}
