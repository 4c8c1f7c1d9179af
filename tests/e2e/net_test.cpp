#include <chrono>

#include "e2e/E2E.h"
#include "unit/ads_loopback_server.h"

// The game against web addresses served over loopback: remote ad settings and the
// connectivity probe.
class NetE2ETest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        server.Serve("/ping", 200, "ok");
        settings["adSettingsUrl"] = server.Url("/ad_settings.json");
        settings["connectivityProbeUrl"] = server.Url("/ping");
    }
    // Settings that show an interstitial on every request, answered after `delay`.
    void ServeEveryTimeSettings(std::chrono::milliseconds delay = {}) {
        server.Serve("/ad_settings.json", 200,
                     R"({"frequency": 1, "reviewAdfrequency": 0, "isInReview": 0,
                         "reviewVersion": 1.0, "isChartBoostFirst": 1})",
                     delay);
    }
    // From the menu to the level list, which asks for an interstitial on the way.
    static std::string PlayFromTheMenu() {
        return "wait 1.5\n"
               "click @MainMenu.PlayButtonClick\n"
               "wait 0.2\n"
               "expect scene LevelSelection\n";
    }

    AdsLoopbackServer server;
};

// A script runs far ahead of real time; the frames wait for the slow answer.
TEST_F(NetE2ETest, SlowRemoteSettingsAreAppliedBeforeTheScriptGoesOn) {
    ServeEveryTimeSettings(std::chrono::milliseconds(1000));
    RunResult r = RunScript(ToMenu() + PlayFromTheMenu() + "expect ad interstitial\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(server.Hits("/ad_settings.json"), 0);
    EXPECT_GT(server.Hits("/ping"), 0);
}

TEST_F(NetE2ETest, WithTheNetworkOffNothingIsAskedForAndNoAdShows) {
    ServeEveryTimeSettings();
    RunResult r = RunScript("net off\n" + ToMenu() + PlayFromTheMenu() + "expect ad none\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server.Hits("/ad_settings.json"), 0);
    EXPECT_EQ(server.Hits("/ping"), 0);
}

TEST_F(NetE2ETest, BackOnTheNetworkTheSettingsArrive) {
    ServeEveryTimeSettings();
    RunResult r = RunScript("net off\n" + ToMenu() + PlayFromTheMenu() +
                            "expect ad none\n"
                            "click @ToyListMenu.HomeButtonClick\n"
                            "wait 0.2\n"
                            "expect scene MainMenu\n"
                            // The first ask after the outage starts the download and shows
                            // nothing yet; the next one follows the settings.
                            "net on\n" +
                            PlayFromTheMenu() +
                            "expect ad none\n"
                            "click @ToyListMenu.HomeButtonClick\n"
                            "expect ad interstitial\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(server.Hits("/ad_settings.json"), 0);
}

TEST_F(NetE2ETest, AMalformedNetCommandIsRefusedBeforeTheScriptRuns) {
    RunResult r = RunScript("net maybe\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("net needs on or off"), std::string::npos) << r.err;
}
