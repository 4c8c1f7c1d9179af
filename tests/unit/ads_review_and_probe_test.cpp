/*
 * Tests the in-game review card and the ad manager's connectivity probe. A review takes two steps:
 * a request yields review information some frames later, and a launch spends it to show the card,
 * which may stay away because of its quota or a reward on screen. The quota tests move a
 * controllable clock and rewrite the record file to simulate days and sessions. The probe tests
 * change the configured address while the manager runs and watch isInternetWorking follow the
 * latest answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads_fixture.h"
#include "ads_loopback_server.h"
#include "state/Settings.h"
#include "platform/sdk/RewardShowing.h"

class AdReviewTest : public AdsFixture {};

TEST_F(AdReviewTest, ARequestShowsTheCardOnALaterFrame) {
    AdManager* m = MakeAdManager();
    // The review manager is created by the first request, not with the ad manager.
    EXPECT_FALSE(m->_reviewManager);
    m->RequestForReview();
    EXPECT_TRUE(m->_reviewManager);
    // The request is made at once, but the launch has to wait for its result, so no card can be up
    // yet.
    EXPECT_EQ(ReviewStandIn::requests(), 1);
    EXPECT_EQ(ReviewStandIn::launches(), 0);
    EXPECT_FALSE(AdOverlay::reviewCard().visible);
    // The limit of ten frames makes a card that never comes fail the test instead of hanging it.
    ASSERT_TRUE(FramesUntil([] { return AdOverlay::reviewCard().visible; }, 10));
    EXPECT_EQ(ReviewStandIn::launches(), 1);

    // A second request while the card is up: the service shows no second card.
    m->RequestForReview();
    Frames(5);
    EXPECT_EQ(ReviewStandIn::launches(), 2);
    EXPECT_EQ(ReviewStandIn::cardsShown(), 1);
    AdOverlay::DismissReviewCard();
    Frames(2);
    EXPECT_FALSE(AdOverlay::reviewCard().visible);
    EXPECT_EQ(ReviewStandIn::clients(), 1) << "the client is kept";
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(AdReviewTest, ErrorsAreLoggedWithTheirNames) {
    // A failed request must stop before the launch, so it expects 0 launches; a failed launch was
    // still attempted and counts as 1.
    struct Case {
        bool failRequest;
        ReviewErrorCode code;
        const char* line;
        int launches;
    } cases[] = {
        {true, ReviewErrorCode::ServiceNotAvailable,
         "mymy requestFlowOperation ServiceNotAvailable", 0},
        {true, ReviewErrorCode::ErrorUnknown, "mymy requestFlowOperation ErrorUnknown", 0},
        {false, ReviewErrorCode::StoreNotFound, "mymy launchFlowOperation StoreNotFound", 1},
        {false, ReviewErrorCode::InvalidRequest, "mymy launchFlowOperation InvalidRequest", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The launch counts are per case, so each one starts from a reset engine and overlay with
        // its own ad manager.
        Engine::Reset();
        AdOverlay::Reset();
        AdManager* m = MakeAdManager();
        if (c.failRequest) {
            // The failure is armed before RequestForReview and applies to the next operation of
            // its kind.
            ReviewStandIn::FailNextRequest(c.code);
        } else {
            ReviewStandIn::FailNextLaunch(c.code);
        }
        LogCapture lines;
        m->RequestForReview();
        Frames(5);
        EXPECT_EQ(ReviewStandIn::launches(), c.launches);
        EXPECT_FALSE(AdOverlay::reviewCard().visible);
        ASSERT_EQ(lines.Errors(), 1);
        EXPECT_TRUE(lines.Contains(c.line));
    }
}

TEST_F(AdReviewTest, ReviewInformationLaunchesOnce) {
    ReviewManager client;
    auto request = client.RequestReviewFlow();
    Frames(1);
    ASSERT_TRUE(request->isDone());
    // The same review information is used twice on purpose: the first launch spends it, and the
    // second is refused like the number 999 that no request handed out.
    auto first = client.LaunchReviewFlow(request->result());
    auto second = client.LaunchReviewFlow(request->result());
    auto made_up = client.LaunchReviewFlow(ReviewInfo{999});
    Frames(1);
    EXPECT_FALSE(first->isDone()) << "open until the player dismisses the card";
    EXPECT_EQ(second->error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(made_up->error(), ReviewErrorCode::InvalidRequest);
    // Dismissing the card is what completes the first launch, with no further frame needed.
    AdOverlay::DismissReviewCard();
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(first->error(), ReviewErrorCode::NoError);
}

// The card's own limits, like the phone platforms' prompt: once a session, three times in a
// year, kept in the data directory on the wall clock.
class ReviewQuotaTest : public AdsFixture {
protected:
    // A new session: the stand-in forgets all but its record.
    void NewSession() { ReviewStandIn::Reset(); }
    // Asks for the card as the game does; whether it came up (dismissed again). The launch
    // completes without an error either way.
    bool Ask() {
        ReviewManager client;
        auto request = client.RequestReviewFlow();
        Frames(1);
        EXPECT_EQ(request->error(), ReviewErrorCode::NoError);
        auto launch = client.LaunchReviewFlow(request->result());
        Frames(1);
        // Read before the dismissal, which would hide the card. Dismissing is harmless when none
        // came up, and after it the launch must be done in both cases.
        const bool shown = AdOverlay::reviewCard().visible;
        AdOverlay::DismissReviewCard();
        EXPECT_TRUE(launch->isDone());
        EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
        return shown;
    }
    // Moves only the clock, at 86400 seconds a day, and runs no frames.
    void Days(double days) { clock().Advance(days * 86400.0); }
    std::string RecordPath() { return dataDir.path(ReviewStandIn::kQuotaFile); }
};

TEST_F(ReviewQuotaTest, OnceASessionAndThreeTimesInAYear) {
    EXPECT_TRUE(Ask());
    EXPECT_FALSE(Ask()) << "the same session";
    // Ten days do not help by themselves: the session limit ends only with a new session, whatever
    // the clock says.
    Days(10);
    EXPECT_FALSE(Ask()) << "days later, still the same session";
    NewSession();
    EXPECT_TRUE(Ask());
    Days(100);
    NewSession();
    EXPECT_TRUE(Ask());
    // Three within the year: no more until the first is a year old (day 0, day 10, day 110).
    Days(200);
    // Day 10 plus 100 plus 200 gives day 310, with the cards of days 0, 10 and 110 all still
    // counted.
    NewSession();
    EXPECT_FALSE(Ask()) << "day 310";
    Days(54);
    NewSession();
    EXPECT_FALSE(Ask()) << "day 364";
    // The extra hundredth of a day puts the clock at 365.01, clearly past the limit, so the exact
    // boundary is left open.
    Days(1.01);
    NewSession();
    EXPECT_TRUE(Ask()) << "day 365: the first has left the year";
    // A new session removes the session limit, so this refusal comes from the year's: days 10, 110
    // and 365 now make three.
    NewSession();
    EXPECT_FALSE(Ask()) << "the second and third are still in it";
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ReviewQuotaTest, TheRecordOutlivesTheGameAndABadOneStartsAfresh) {
    // Cards on days 0, 1 and 2 use up the year's three, each in its own session so that the
    // session limit does not interfere.
    for (int i = 0; i < 3; ++i) {
        NewSession();
        EXPECT_TRUE(Ask());
        Days(1);
    }
    ASSERT_TRUE(std::filesystem::exists(RecordPath()));
    NewSession();
    // The session is new, so only the record on disk can cause this refusal.
    EXPECT_FALSE(Ask());
    // A record that cannot be read is replaced (with a warning), not trusted.
    for (const char* bad : {"not json", "{\"shown\": 3}", "[]"}) {
        SCOPED_TRACE(bad);
        // Covers text that is not JSON, an object whose "shown" is a number, and an array in place
        // of an object. It is written before the new session, which then has to read it.
        std::ofstream(RecordPath(), std::ios::trunc) << bad;
        NewSession();
        LogCapture lines;
        // The card comes up because the earlier three are forgotten along with the unreadable
        // record.
        EXPECT_TRUE(Ask());
        EXPECT_TRUE(lines.Contains("The review card's record cannot be read"));
    }
    // A clock that cannot be read shows nothing and keeps nothing.
    std::filesystem::remove(RecordPath());
    clock().Fail(true);
    NewSession();
    // With no record the quota would allow a card, so the failing clock alone holds it back. Ask
    // also checks that the launch still ends without an error.
    EXPECT_FALSE(Ask());
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));
    clock().Fail(false);
    NewSession();
    EXPECT_TRUE(Ask());
}

TEST_F(ReviewQuotaTest, TheCardWaitsForARewardOnScreen) {
    ReviewManager client;
    auto request = client.RequestReviewFlow();
    Frames(1);
    // The hold has to be running before the launch, which then waits instead of failing.
    RewardShowing::Hold(1.0f);
    auto launch = client.LaunchReviewFlow(request->result());
    Frames(30);
    EXPECT_FALSE(AdOverlay::reviewCard().visible) << "half way through the reward";
    EXPECT_TRUE(ReviewStandIn::launchWaiting());
    EXPECT_FALSE(launch->isDone());
    // Made half a second in, this ends together with the first hold. Adding the two would keep the
    // card away until 1.5 seconds.
    RewardShowing::Hold(0.5f);  // a shorter hold does not cut the running one short
    Frames(20);
    EXPECT_FALSE(AdOverlay::reviewCard().visible);
    // 30, 20 and 12 frames make 62, just past the 60 that last one second; at 50 the card was
    // still held back.
    Frames(12);
    EXPECT_TRUE(AdOverlay::reviewCard().visible);
    EXPECT_FALSE(ReviewStandIn::launchWaiting());
    AdOverlay::DismissReviewCard();
    EXPECT_TRUE(launch->isDone());
}

class ConnectivityProbeTest : public AdsFixture {};

TEST_F(ConnectivityProbeTest, FollowsTheLastProbeAndKeepsProbing) {
    AdsLoopbackServer server;
    server.Serve("/ping", 200, "pong");
    server.Serve("/down", 503, "");
    GameConfig::Get().connectivityProbeUrl = server.Url("/ping");
    AdManager* m = MakeAdManager();
    // The flag starts false and rises only once a probe has been answered.
    EXPECT_FALSE(m->isInternetWorking);
    ASSERT_TRUE(FramesUntil([&] { return m->isInternetWorking; }));
    // Three hits show that probing goes on after a success.
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/ping") >= 3; }));

    // The running manager picks up the new address by itself. A 503 is an answer from the server,
    // yet it counts as not working.
    GameConfig::Get().connectivityProbeUrl = server.Url("/down");
    ASSERT_TRUE(FramesUntil([&] { return !m->isInternetWorking; }));
    EXPECT_GE(server.Hits("/down"), 1);

    GameConfig::Get().connectivityProbeUrl = server.Url("/ping");
    ASSERT_TRUE(FramesUntil([&] { return m->isInternetWorking; }));
    // Ends the web client's work while the server, a local of this test, still exists.
    WebClient::Shutdown();
}

TEST_F(ConnectivityProbeTest, LocalAddressesWorkTooAndAFailureOnlyClearsTheFlag) {
    AdManager* m = MakeAdManager();
    Frames(1);
    EXPECT_TRUE(m->isInternetWorking);
    GameConfig::Get().connectivityProbeUrl = FileAddress("/nonexistent/popstack-probe");
    // 1.2 seconds is long enough for another probe with the changed address.
    Seconds(1.2f);
    EXPECT_FALSE(m->isInternetWorking);
    // Text that is no address at all has to leave the flag down, and the check after it shows that
    // probing still recovers.
    GameConfig::Get().connectivityProbeUrl = "not an address";
    Seconds(1.2f);
    EXPECT_FALSE(m->isInternetWorking);
    GameConfig::Get().connectivityProbeUrl =
        FileAddress(GameConfig::DataDir() + "/ad_settings.json");
    Seconds(1.2f);
    EXPECT_TRUE(m->isInternetWorking);
}

// The ad manager's probe sends nothing before consent or without an address, and a page of
// any size costs it only its headers.
TEST_F(ConnectivityProbeTest, NothingIsProbedBeforeConsentOrWithoutAnAddress) {
    AdsLoopbackServer server;
    server.Serve("/ping", 200, "pong");
    // 2u << 20 is 2,097,152, so this page is two mebibytes.
    server.Serve("/big", 200, std::string(2u << 20, 'x'));
    // Set before the manager exists, so that not even its first probe goes out.
    Settings::isCCPA_GDPR(false);
    GameConfig::Get().connectivityProbeUrl = server.Url("/ping");
    AdManager* m = MakeAdManager();
    Seconds(3.0f);
    EXPECT_EQ(server.Hits("/ping"), 0);
    EXPECT_FALSE(m->isInternetWorking);

    // Consent given later is noticed by the same manager, without making a new one.
    Settings::isCCPA_GDPR(true);
    ASSERT_TRUE(FramesUntil([&] { return m->isInternetWorking; }));
    GameConfig::Get().connectivityProbeUrl = "";
    // Counted after the address is cleared, so the allowance below covers just a probe already
    // sent.
    const int asked = server.Hits("/ping");
    Seconds(3.0f);
    EXPECT_LE(server.Hits("/ping"), asked + 1);  // one may have been under way
    EXPECT_TRUE(m->isInternetWorking);           // off says nothing new

    GameConfig::Get().connectivityProbeUrl = server.Url("/big");
    // The second hit shows that the first large page did not stall the probing.
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/big") >= 2; }));
    EXPECT_TRUE(m->isInternetWorking);
    EXPECT_FALSE(log.Contains("too large"));
    WebClient::Shutdown();
}
