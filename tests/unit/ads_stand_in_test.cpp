/*
 * Checks the simulated ad networks and the overlay that shows their ads, without making an ad
 * manager. A request to MediationSdk or SecondNetworkSdk ends after a delay in game time, and the
 * fill settings decide whether an ad comes of it. A full-screen ad then holds AdOverlay until
 * Finish or Close, which runs the callback given when it was shown. This state is static, so a
 * test that runs several cases clears it with AdOverlay::Reset or takes each ad down before the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/UI.h"
#include "platform/sim/AdNetworkSettings.h"

// The ad networks' stand-ins and the overlay they show on.
class AdStandInTest : public AdsFixture {
protected:
    // Requests `n` interstitials one after another and says which filled ('+') or not ('-').
    std::string MediationFills(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            // A new name for each request, so that an ad loaded under an earlier name cannot be
            // counted as this one's fill.
            const std::string unit = "unit" + std::to_string(units_++);
            MediationSdk::RequestInterstitialAd(unit);
            Seconds(1.1f);
            out += MediationSdk::IsInterstitialReady(unit) ? '+' : '-';
        }
        return out;
    }
    // Runs on across calls of MediationFills within a test, which keeps the unit names from
    // repeating.
    int units_ = 0;
};

TEST_F(AdStandInTest, TheFillRateFillsItsShareEvenly) {
    // The patterns are those of a running sum that fills each time it passes a whole number. At
    // 0.34 the sums are 0.34, 0.68, 1.02, 1.36, 1.70 and 2.04, so the third and sixth requests
    // fill. Rates outside 0 to 1 act like the nearer end: 7.0 fills all six and -1.0 none.
    struct Case {
        double rate;
        const char* fills;
    } cases[] = {
        {1.0, "++++++"},  {0.0, "------"}, {0.5, "-+-+-+"},
        {0.34, "--+--+"}, {7.0, "++++++"}, {-1.0, "------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // Starts the share afresh. The fill depends on the requests before it, so without this the
        // previous row would shift the pattern.
        AdOverlay::Reset();
        Set("mediationFillRate", c.rate);
        EXPECT_EQ(MediationFills(6), c.fills);
    }
    // The scripted switch wins over the rate, both ways, and can be let go.
    AdOverlay::Reset();
    Set("mediationFillRate", 0.0);
    ASSERT_TRUE(AdOverlay::SetFill("mediation", true));
    EXPECT_EQ(MediationFills(2), "++");
    Set("mediationFillRate", 1.0);
    AdOverlay::SetFill("mediation", false);
    EXPECT_EQ(MediationFills(2), "--");
    AdOverlay::ClearFill();
    // With the switch let go, the rate set last counts again, and that is 1.0.
    EXPECT_EQ(MediationFills(2), "++");
    // An unknown network name is reported by the return value alone, which is why the first
    // SetFill call is asserted.
    EXPECT_FALSE(AdOverlay::SetFill("elsewhere", true));
}

TEST_F(AdStandInTest, LoadDelayAndNoFillEventsFollowTheSettings) {
    Set("mediationLoadDelay", 0.25);
    Set("mediationFillRate", 0.0);
    std::vector<std::string> failures;
    // Registered by address together with its method, so it must stay alive until the matching
    // Remove.
    struct Listener {
        std::vector<std::string>* out;
        void Failed(const std::string& unit, const std::string& error) {
            out->push_back(unit + ":" + error);
        }
    } listener{&failures};
    MediationSdk::events().OnRewardedVideoFailedEvent.Add(&listener, &Listener::Failed);
    MediationSdk::RequestRewardedVideo("rv");
    MediationSdk::RequestRewardedVideo("rv");  // already loading: one load
    EXPECT_EQ(MediationStandIn::loadsInFlight(), 1);
    // Nothing may have failed after 14 frames and the failure must be in after 16. At a sixtieth
    // of a second per frame, 0.25 seconds falls between them, at 15.
    Frames(14);
    EXPECT_TRUE(failures.empty());
    Frames(2);
    EXPECT_EQ(failures, (std::vector<std::string>{"rv:No fill"}));
    EXPECT_EQ(MediationStandIn::loadsInFlight(), 0);
    // The event list is shared and holds the listener's address, so it must come off before the
    // local goes. The checks above use EXPECT, which carries on after a failure, so this line is
    // still reached.
    MediationSdk::events().OnRewardedVideoFailedEvent.Remove(&listener, &Listener::Failed);
}

TEST_F(AdStandInTest, SettingsTimesAreKeptBetweenNoneAndAnHour) {
    // 1e300 seconds as a float is infinite: the ad would load, or play, for ever.
    struct Case {
        // Values are held to the range 0 to 3600: 3601 reads as 3600 and -3 as 0. A delay on one
        // network and a video length on the other show that the limits hold for both.
        double given, read;
    } cases[] = {{2.5, 2.5}, {-3, 0}, {1e300, 3600}, {-1e300, 0}, {3601, 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Set("mediationLoadDelay", c.given);
        Set("secondVideoLength", c.given);
        EXPECT_FLOAT_EQ(AdNetworkSettings::Read("mediation").loadDelay, float(c.read));
        EXPECT_FLOAT_EQ(AdNetworkSettings::Read("second").videoLength, float(c.read));
    }
}

TEST_F(AdStandInTest, ClosingEarlyIsNotWatchingToTheEnd) {
    // The ad lasts 2 seconds. A rewarded one becomes closeable when that time is up, so closing at
    // 0.5 or 1.5 reports false and at 2.1 true. An interstitial is closeable by 1.1 seconds, yet
    // closing it then does not count as watched. Finish reports true whatever the time.
    struct Case {
        AdOverlay::Kind kind;
        float watched;  // seconds before the player acts
        bool finish;    // "ad finish" rather than "ad close"
        bool closeable;
        bool toTheEnd;
    } cases[] = {
        {AdOverlay::Kind::Rewarded, 0.5f, false, false, false},
        {AdOverlay::Kind::Rewarded, 1.5f, false, false, false},
        {AdOverlay::Kind::Rewarded, 2.1f, false, true, true},
        {AdOverlay::Kind::Rewarded, 0.0f, true, false, true},
        {AdOverlay::Kind::Interstitial, 1.1f, false, true, false},
        {AdOverlay::Kind::Interstitial, 0.2f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (int)c.kind << " " << c.watched << " " << c.finish);
        int closes = 0;
        bool toTheEnd = false;
        ASSERT_TRUE(AdOverlay::ShowFullScreen(c.kind, "second", 2.0f, [&](bool watched) {
            ++closes;
            toTheEnd = watched;
        }));
        // Refused although it names another network. The first ad keeps its own callback, which
        // the count of closes confirms below.
        EXPECT_FALSE(AdOverlay::ShowFullScreen(c.kind, "mediation", 2.0f, nullptr))
            << "one full-screen ad at a time";
        Seconds(c.watched);
        EXPECT_EQ(AdOverlay::fullScreen().closeable(), c.closeable);
        // Close ends the ad even where closeable is false, as the first two rows show, so
        // closeable does not guard the call.
        c.finish ? AdOverlay::Finish() : AdOverlay::Close();
        AdOverlay::Close();  // nothing left to close
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(toTheEnd, c.toTheEnd);
        EXPECT_EQ(AdOverlay::Showing(), "none");
    }
}

TEST_F(AdStandInTest, ShowingReportsWhatIsUp) {
    EXPECT_EQ(AdOverlay::Showing(), "none");
    EXPECT_TRUE(AdOverlay::Shows("none"));
    AdOverlay::ShowBanner("mediation", true);
    EXPECT_EQ(AdOverlay::Showing(), "banner");
    EXPECT_FALSE(AdOverlay::Shows("none"));
    AdOverlay::ShowFullScreen(AdOverlay::Kind::Rewarded, "mediation", 5.0f, nullptr);
    // Showing gives one name and puts a full-screen ad before the banner, while Shows answers for
    // each kind by itself. That is why both rewarded and banner are true here.
    EXPECT_EQ(AdOverlay::Showing(), "rewarded");
    EXPECT_TRUE(AdOverlay::Shows("rewarded"));
    EXPECT_TRUE(AdOverlay::Shows("banner"));
    EXPECT_FALSE(AdOverlay::Shows("interstitial"));
    AdOverlay::Close();
    // Close deals with the full-screen ad and HideBanner with the banner; a banner alone is enough
    // to make Shows("none") false.
    AdOverlay::HideBanner();
    EXPECT_TRUE(AdOverlay::Shows("none"));
}

TEST_F(AdStandInTest, TheGameUnderAFullScreenAdGetsNoPointer) {
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* o = GameObject::Create("Play", canvasObj);
    o->transform().SetRect({0.5f, 0.5f}, {0, 0}, {200, 100});
    o->AddComponent<Image>();
    int clicks = 0;
    o->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The press and the release each get a frame of their own, so that the button sees both.
    auto click = [&] {
        Input::SetPointer({270, 480}, true);
        Frames(1);
        Input::SetPointer({270, 480}, false);
        Frames(1);
    };
    // With nothing on top, this proves that the pointer lands on the button. Without it, the
    // counts that stay the same below would prove nothing.
    click();
    EXPECT_EQ(clicks, 1);

    AdOverlay::ShowFullScreen(AdOverlay::Kind::Interstitial, "mediation", 5.0f, nullptr);
    click();
    EXPECT_EQ(clicks, 1);
    AdOverlay::Close();
    click();
    EXPECT_EQ(clicks, 2);

    // The review card keeps the pointer from the game just as an ad does, but it has its own call
    // to take it down.
    AdOverlay::ShowReviewCard(nullptr);
    click();
    EXPECT_EQ(clicks, 2);
    AdOverlay::DismissReviewCard();
    click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(AdStandInTest, SecondNetworkNeedsAGameIdentifier) {
    struct Listener : SecondNetworkListener {
        std::vector<std::string> errors;
        void OnAdsReady(const std::string&) override {}
        void OnAdsDidError(const std::string& m) override { errors.push_back(m); }
        void OnAdsDidStart(const std::string&) override {}
        void OnAdsDidFinish(const std::string&, ShowResult) override {}
    } listener;
    // Registered before Initialize, so that the error about the empty identifier has a listener to
    // reach.
    SecondNetworkSdk::AddListener(&listener);
    // The refusal reaches the listener as one error and leaves the network uninitialized, so the
    // later call with "42" is still accepted.
    SecondNetworkSdk::Initialize("", false);
    Seconds(1.1f);
    EXPECT_FALSE(SecondNetworkSdk::isInitialized());
    EXPECT_FALSE(SecondNetworkSdk::IsReady());
    ASSERT_EQ(listener.errors.size(), 1u);
    EXPECT_NE(listener.errors[0].find("game identifier"), std::string::npos);

    SecondNetworkSdk::Initialize("42", true);
    SecondNetworkSdk::Initialize("43", false);  // ignored
    // The first accepted identifier stays; the later call with "43" does not replace it.
    EXPECT_EQ(SecondNetworkStandIn::gameId(), "42");
    Seconds(1.1f);
    EXPECT_TRUE(SecondNetworkSdk::IsReady());
    EXPECT_FALSE(SecondNetworkSdk::IsReady("unknown"));
    // The listener is a local known to the network by its address, so it has to come off before
    // the test returns.
    SecondNetworkSdk::RemoveListener(&listener);
}

TEST_F(AdStandInTest, ShownPlacementsLoadAgainByThemselves) {
    SecondNetworkSdk::Initialize("42", false);
    Seconds(1.1f);
    ASSERT_TRUE(SecondNetworkSdk::IsReady("rewardedVideo"));
    SecondNetworkSdk::Show("rewardedVideo");
    EXPECT_EQ(AdOverlay::Showing(), "rewarded");
    // Showing uses up the loaded ad, so the placement is not ready while its ad is up.
    EXPECT_FALSE(SecondNetworkSdk::IsReady("rewardedVideo"));
    AdOverlay::Finish();
    // No load is requested here: the wait alone brings the placement back.
    Seconds(1.1f);
    EXPECT_TRUE(SecondNetworkSdk::IsReady("rewardedVideo"));
}
