/*
 * Checks how the ad manager fetches its settings from a loopback HTTP server: when a download
 * starts, what a good answer changes, what a bad one leaves alone and when another try is allowed.
 * MakeWithSettingsAt points the game at a server path and builds the manager, and Settle steps
 * frames until its downloader is idle. The server is shared by the whole suite and keeps its hit
 * counts, so a test that counts hits uses a path of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads_fixture.h"
#include "ads_loopback_server.h"
#include "state/Settings.h"
#include "support/Sandbox.h"

using CoustomAdsScriptsByKZ::AdFileDownloader;

namespace {
// isChartBoostFirst is 0, the opposite of the order the manager starts with, so a changed priority
// proves that the file was applied.
constexpr const char* kGood =
    R"({"frequency": 3, "reviewAdfrequency": 0, "isInReview": 0, "reviewVersion": 1.5,
        "isChartBoostFirst": 0})";
const std::array<Sequence, 2> kMediationFirst{Sequence::ChartBoost, Sequence::Unity};
const std::array<Sequence, 2> kSecondFirst{Sequence::Unity, Sequence::ChartBoost};
}  // namespace

class AdSettingsDownloadTest : public AdsFixture {
protected:
    static void SetUpTestSuite() { server_ = new AdsLoopbackServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void TearDown() override {
        // Answers still held are let go before the fixture takes its objects down, and none is
        // left held for the next test on the shared server.
        server_->Release();
        AdsFixture::TearDown();
    }

    // The ad manager fetching its settings from `path`, with short timeouts.
    AdManager* MakeWithSettingsAt(const std::string& path, long totalTimeoutMs = 800) {
        // The order matters: the address is set before the manager is built, and the timeouts
        // between Build and the first frame, because that frame starts the download.
        GameConfig::Get().adSettingsUrl = server_->Url(path);
        GameObject* o = Build([] { return AuthorAdManager(); });
        AdFileDownloader* fd = o->GetComponent<AdFileDownloader>();
        fd->requestOptions.connectTimeoutMs = 500;
        fd->requestOptions.totalTimeoutMs = totalTimeoutMs;
        Frames(1);
        return o->GetComponent<AdManager>();
    }
    // Passes on what FramesUntil reports, so a download that does not end shows up as false. Idle
    // says nothing of success; callers look at checkFreq for that.
    bool Settle(AdManager* m) {
        return FramesUntil([&] { return !m->fd->downloading(); });
    }

    static AdsLoopbackServer* server_;
};
AdsLoopbackServer* AdSettingsDownloadTest::server_ = nullptr;

TEST_F(AdSettingsDownloadTest, NothingIsDownloadedBeforeConsentAndTheFirstDownloadFollowsIt) {
    server_->Serve("/consent", 200, kGood);
    Settings::isCCPA_GDPR(false);
    AdManager* m = MakeWithSettingsAt("/consent");
    // Show calls can start a download too when no settings are in, so they are made here to prove
    // that consent holds those back as well as the one at the start.
    m->ShowInterstitialAd();
    m->ShowBannerAdTop();
    Seconds(2.0f);
    EXPECT_FALSE(m->fd->downloading());
    EXPECT_EQ(server_->Hits("/consent"), 0);
    EXPECT_EQ(m->fd->Frequency(), 0);

    // No ad call follows, so the download has to begin by itself once consent is given. The single
    // hit shows that the calls refused earlier were not saved up.
    Settings::isCCPA_GDPR(true);
    ASSERT_TRUE(FramesUntil([&] { return m->fd->checkFreq; }));
    EXPECT_EQ(server_->Hits("/consent"), 1);
    EXPECT_EQ(m->fd->Frequency(), 3);
}

// The copy shipped on this machine is no download: it is read before consent.
TEST_F(AdSettingsDownloadTest, TheShippedCopyIsReadBeforeConsent) {
    Settings::isCCPA_GDPR(false);
    GameConfig::Get().adSettingsUrl = FileAddress(GameConfig::DataDir() + "/ad_settings.json");
    GameObject* o = Build([] { return AuthorAdManager(); });
    AdManager* m = o->GetComponent<AdManager>();
    ASSERT_TRUE(FramesUntil([&] { return m->fd->checkFreq; }));
    // Just above zero is asked for, so the shipped file's numbers can be tuned without touching
    // this test.
    EXPECT_GT(m->fd->Frequency(), 0);
}

TEST_F(AdSettingsDownloadTest, AGoodFileTurnsAdsOnAndSetsTheOrder) {
    server_->Serve("/good", 200, kGood);
    AdManager* m = MakeWithSettingsAt("/good");
    // The answer is not taken up in the frame that starts the download, so the order is still the
    // starting one here.
    EXPECT_TRUE(m->fd->downloading());
    EXPECT_EQ(m->priority, kMediationFirst);
    ASSERT_TRUE(Settle(m));
    EXPECT_TRUE(m->fd->checkFreq);
    EXPECT_EQ(m->fd->Frequency(), 3);
    EXPECT_EQ(m->priority, kSecondFirst);
    EXPECT_EQ(log.Errors(), 0);
}

// Frames stepped by hand keep step with the network: the frame that started the download
// waits for its answer, and the routine takes it up in the next frame however slow it was.
TEST_F(AdSettingsDownloadTest, AFrameWaitsForTheDownloadInFlight) {
    // The 300 ms delay fits within the 800 ms total timeout that MakeWithSettingsAt sets by
    // default, so the answer arrives late but does not time out.
    server_->Serve("/delayed", 200, kGood, std::chrono::milliseconds(300));
    AdManager* m = MakeWithSettingsAt("/delayed");
    EXPECT_EQ(WebClient::InFlight(), 0);
    Frames(1);
    EXPECT_FALSE(m->fd->downloading());
    EXPECT_EQ(m->fd->Frequency(), 3);
}

TEST_F(AdSettingsDownloadTest, BadAnswersAreLoggedAndChangeNothing) {
    server_->Serve("/empty", 200, "");
    server_->Serve("/malformed", 200, R"({"frequency": 3,)");
    server_->Serve("/array", 200, "[3, 0, 0, 1.5, 0]");
    server_->Serve("/wrong-types", 200, R"({"frequency": "3", "isChartBoostFirst": 0})");
    // The frequency in this body is valid, so the 204800 bytes of filler alone must get it
    // refused.
    server_->Serve("/huge", 200,
                   "{\"frequency\": 3, \"pad\": \"" + std::string(200 * 1024, 'x') + "\"}");
    // This answer and the 500 below carry a valid settings body, which catches a downloader that
    // parses without looking at the status.
    server_->Serve("/not-found", 404, kGood);
    server_->Serve("/server-error", 500, kGood);
    server_->Serve("/unavailable", 503, "");
    // The answer on this path is held until Release, so the 300 ms total timeout used for these
    // cases ends the request.
    server_->Serve("/slow", 200, kGood);
    struct Case {
        const char* path;
        // A part of the line expected in the log. "imeout" lacks its first letter so that Timeout
        // and timeout both match. "/missing" is not served by this test, and the server answers it
        // with 404.
        const char* logged;
    } cases[] = {
        {"/empty", "empty text"},
        {"/malformed", "ad settings:"},
        {"/array", "not a JSON object"},
        {"/wrong-types", "frequency must be an integer"},
        {"/huge", "too large"},
        {"/not-found", "404"},
        {"/server-error", "500"},
        {"/unavailable", "503"},
        {"/slow", "imeout"},
        {"/missing", "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case is a fresh start: a failure like the last one would only be counted.
        WebFailureLog::ResetForTests();
        LogCapture caseLog;
        AdManager* m = MakeWithSettingsAt(c.path, 300);
        ASSERT_TRUE(Settle(m));
        EXPECT_TRUE(caseLog.Contains(c.logged));
        EXPECT_FALSE(m->fd->checkFreq);
        EXPECT_EQ(m->fd->freq, 0);
        EXPECT_EQ(m->fd->JsonData.frequency, 0);
        EXPECT_EQ(m->priority, kMediationFirst);
        // Frees the held "/slow" answer and removes the manager, so that no earlier downloader is
        // alive to write into the next case's capture.
        server_->Release();
        Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(AdSettingsDownloadTest, UnreachableServerIsLoggedAndChangesNothing) {
    // Stays in scope for the whole test, since the port has to go on refusing connections until
    // the download has failed.
    RefusingLoopbackPort refusing;
    GameConfig::Get().adSettingsUrl =
        "http://127.0.0.1:" + std::to_string(refusing.port()) + "/ad_settings.json";
    AdManager* m = MakeAdManager();
    ASSERT_TRUE(FramesUntil([&] { return !m->fd->downloading(); }));
    EXPECT_TRUE(log.Contains("Ad settings: "));
    EXPECT_FALSE(m->fd->checkFreq);
    EXPECT_EQ(m->fd->Frequency(), 0);
}

TEST_F(AdSettingsDownloadTest, NoSecondDownloadWhileOneIsInFlight) {
    WebClient::lockstep(false);  // frames run while the download is held
    server_->Serve("/slow-single", 200, kGood);
    // 5000 ms lets the held download outlast the frames and the polling below. With the default
    // 800 it could time out, and the next call would rightly start a second one.
    AdManager* m = MakeWithSettingsAt("/slow-single", 5000);
    ASSERT_TRUE(m->fd->downloading());
    for (int i = 0; i < 10; ++i) {
        m->ShowBannerAdTop();
        m->LoadInterstitialAd();
        m->ShowInterstitialAd();
        Frames(1);
    }
    // The ShowInterstitialAd calls made while no settings are in leave fCount untouched.
    EXPECT_EQ(m->fCount, 0);
    // Keep asking until the download has reached the server, then a little longer.
    ASSERT_TRUE(server_->WaitForHits("/slow-single", 1, [&] {
        m->ShowInterstitialAd();
        Frames(1);
    }));
    for (int i = 0; i < 10; ++i) {
        m->ShowBannerAdTop();
        Frames(1);
    }
    server_->Release();
    ASSERT_TRUE(Settle(m));
    EXPECT_TRUE(m->fd->checkFreq);
    EXPECT_EQ(server_->Hits("/slow-single"), 1);
}

TEST_F(AdSettingsDownloadTest, UntilOneSucceedsEachGatedCallRetries) {
    server_->Serve("/flaky", 503, "");
    AdManager* m = MakeWithSettingsAt("/flaky");
    ASSERT_TRUE(Settle(m));
    EXPECT_EQ(server_->Hits("/flaky"), 1);

    // Each call made while nothing is in flight starts one download; nothing else does.
    m->ShowInterstitialAd();
    ASSERT_TRUE(Settle(m));
    m->LoadInterstitialAd();
    ASSERT_TRUE(Settle(m));
    // Three seconds without a call show that no timer retries. The three hits are one for the
    // start, one for ShowInterstitialAd and one for LoadInterstitialAd.
    Seconds(3.0f);
    EXPECT_EQ(server_->Hits("/flaky"), 3);
    EXPECT_FALSE(m->fd->checkFreq);

    // Serving the path again swaps the answer but keeps the count, so the next download is hit 4.
    server_->Serve("/flaky", 200, R"({"frequency": 1, "isChartBoostFirst": 1})");
    m->ShowBannerAdTop();
    ASSERT_TRUE(Settle(m));
    EXPECT_EQ(server_->Hits("/flaky"), 4);
    EXPECT_TRUE(m->fd->checkFreq);
    EXPECT_EQ(m->fd->Frequency(), 1);

    // Settings in: no more downloads, even when the file says 0.
    m->fd->Processjson(R"({"frequency": 0})");
    for (int i = 0; i < 5; ++i) {
        m->ShowBannerAdTop();
        m->ShowInterstitialAd();
    }
    Frames(5);
    // Frequency 0 is also what a manager without settings reports, so the gate must go by
    // checkFreq and not by the number, or these calls would download again.
    EXPECT_FALSE(m->fd->downloading());
    EXPECT_EQ(server_->Hits("/flaky"), 4);
}

TEST_F(AdSettingsDownloadTest, ADownloadCutShortByItsObjectLetsTheNextOneStart) {
    WebClient::lockstep(false);  // frames run while the download is held
    server_->Serve("/slow-cut", 200, kGood);
    AdManager* m = MakeWithSettingsAt("/slow-cut", 5000);
    ASSERT_TRUE(m->fd->downloading());
    ASSERT_TRUE(server_->WaitForHits("/slow-cut", 1, [&] { Frames(1); }));
    m->gameObject()->SetActive(false);  // ends its routines
    // Read with no frame in between, so the flag has to be cleared as the routine is cut off. Left
    // true, it would hold back the download that the next gated call should start.
    EXPECT_FALSE(m->fd->downloading());
    server_->Release();
    m->gameObject()->SetActive(true);
    server_->Serve("/good", 200, kGood);
    // The address is read afresh for each download, so the next one goes to "/good" and not back
    // to the path that was cut off.
    GameConfig::Get().adSettingsUrl = server_->Url("/good");
    m->ShowInterstitialAd();
    EXPECT_TRUE(m->fd->downloading());
    ASSERT_TRUE(Settle(m));
    EXPECT_TRUE(m->fd->checkFreq);
}
