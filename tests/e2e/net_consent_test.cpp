#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/E2E.h"
#include "unit/ads_loopback_server.h"

// What goes over the network, and when: nothing before the player agrees on the consent
// screen; the probe only with an address; silent servers cost a script game time, not real
// time; and the log shows no credentials or raw outside text.
class NetConsentTest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        server.Serve("/ping", 200, "ok");
        server.Serve("/ad_settings.json", 200, R"({"frequency": 1, "isChartBoostFirst": 1})");
        server.Serve("/feed", 200, R"({"title": "More", "id": "f", "games": []})");
        server.Serve("/clock", 200, R"({"datetime": "2026-12-23T10:00:00.000000+00:00"})");
        settings["connectivityProbeUrl"] = server.Url("/ping");
        settings["adSettingsUrl"] = server.Url("/ad_settings.json");
        settings["houseAdsFeedUrl"] = server.Url("/feed");
        settings["webClockUrls"] = {server.Url("/clock")};
    }
    int AllHits() {
        return server.Hits("/ping") + server.Hits("/ad_settings.json") + server.Hits("/feed") +
               server.Hits("/clock");
    }
    std::string Log() {
        std::ifstream f(dataDir + "/popstack.log");
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    void PlayAgainstASilent(const char* key, const std::string& line);
    AdsLoopbackServer server;
};

TEST_F(NetConsentTest, NothingGoesOutBeforeConsentAndTheFeedIsAskedOnceAfterIt) {
    RunResult before = RunScript(
        "wait 5.1\nexpect scene CCPAScene\nwait 4\nexpect active Connectivity/Notice false\n");
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(AllHits(), 0);

    RunResult after = RunScript(ToMenu() + "wait 3\nload Spin\nwait 1\nload MainMenu\nwait 2\n");
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(server.Hits("/feed"), 1);
    EXPECT_GE(server.Hits("/ping"), 2);
    EXPECT_GE(server.Hits("/ad_settings.json"), 1);
    EXPECT_EQ(server.Hits("/clock"), 1);
}

// Without a probe address (the default) nothing is probed and no notice ever shows.
TEST_F(NetConsentTest, WithoutAProbeAddressNoNoticeShows) {
    settings.erase("connectivityProbeUrl");
    RunResult r = RunScript(ToMenu() + "wait 3\nexpect active Connectivity/Notice false\n" +
                            "load Shop\nwait 2\nexpect active Connectivity/Notice false\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server.Hits("/ping"), 0);
    EXPECT_EQ(Log().find("Connectivity probe"), std::string::npos);
}

// A server that takes the connection and never answers fails each request once its timeout
// has passed in game time; the script does not wait it out in real time.
void NetConsentTest::PlayAgainstASilent(const char* key, const std::string& line) {
    SilentLoopbackPort silent;
    settings[key] = silent.Url("/");
    const auto started = std::chrono::steady_clock::now();
    RunResult r = RunScript(ToMenu() + "wait 16\nexpect scene MainMenu\n");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_LT(took, std::chrono::seconds(30));
    EXPECT_NE(Log().find(line), std::string::npos) << Log();
}

TEST_F(NetConsentTest, ASilentProbeCostsGameTimeNotRealTime) {
    PlayAgainstASilent("connectivityProbeUrl",
                       "Connectivity probe: timeout: no answer within 5000 ms of game time");
}

TEST_F(NetConsentTest, ASilentSettingsServerCostsGameTimeNotRealTime) {
    PlayAgainstASilent("adSettingsUrl",
                       "Ad settings: timeout: no answer within 15000 ms of game time");
}

TEST_F(NetConsentTest, ASilentFeedCostsGameTimeNotRealTime) {
    PlayAgainstASilent("houseAdsFeedUrl", ": timeout: no answer within 15000 ms of game time");
}

// Stored and configured text reaches the log quoted: a line break in a stored calendar stamp
// forges no line, and an address's user name and password never show.
TEST_F(NetConsentTest, TheLogCarriesNoRawStoredTextAndNoCredentials) {
    settings["termsUrl"] = "https://player:hunter2@terms.example/";
    settings["webClockUrls"] = {"http://clock:hunter2@127.0.0.1:" + std::to_string(server.port()) +
                                "/missing"};
    RunResult seeded = Run("--data-dir '" + dataDir +
                           "' prefs set-string LastRewardTime '2026-12-23\n[error] forged'");
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    RunResult r = RunScript(
        "wait 5.1\nclick @CCPA.openTerms\nclick @CCPA.OnAgreeButtonClick\n"
        "wait 3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = Log();
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    EXPECT_NE(log.find("\"https://***@terms.example/\""), std::string::npos) << log;
    EXPECT_NE(log.find("Error Loading Cloud Clock \"http://***@127.0.0.1:"), std::string::npos)
        << log;
    EXPECT_NE(log.find(R"(last claim time "2026-12-23\n[error] forged")"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("\n[error] forged"), std::string::npos) << log;
}
