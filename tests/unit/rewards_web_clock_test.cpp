#include <chrono>
#include <string>
#include <thread>

#include "ads_loopback_server.h"
#include "platform/services/GameConfig.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebRequest.h"
#include "rewards_calendar_fixture.h"
#include "state/Settings.h"
#include "support/Sandbox.h"

namespace {

constexpr const char* kGoodAnswer =
    R"({"datetime":"2026-12-23T10:00:00.123456+00:00","utcOffset":"+00:00","timeZoneName":"UTC"})";

class WebClockTest : public CalendarFixture {
protected:
    void SetUp() override {
        CalendarFixture::SetUp();
        CloudClockBuilder::totalTimeoutMs = 400;
        CloudClockBuilder::connectTimeoutMs = 400;
        Settings::isCCPA_GDPR(true);
    }
    void TearDown() override {
        WebClient::Shutdown();
        CloudClockBuilder::totalTimeoutMs = 10000;
        CloudClockBuilder::connectTimeoutMs = 5000;
        CalendarFixture::TearDown();
    }
    // A calendar asking the given web clocks, run until its start-up is over.
    void StartWith(std::vector<std::string> urls, int retries = 2) {
        Make([&](DailyRewards& d) {
            for (const auto& url : urls) d.cloudClockList.push_back({"test", url});
            d.useCloudClock = true;
            d.maxRetries = retries;
        });
        calendar->onInitialize.Add(this, "record", [this](bool error, std::string message) {
            ++initializations;
            lastError = error;
            lastMessage = message;
        });
        ASSERT_TRUE(FramesUntil(
            [] { return CloudClockBuilder::currentState != CloudClockBuilder::Initializing; }));
        Frames(2);
    }
    static bool FramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            if (WebClient::InFlight() > 0) WebClient::DrainForTests(50);
            Engine::Frame(1.0f / 60.0f);
        }
        return done();
    }

    AdsLoopbackServer server;
    int initializations = 0;
    bool lastError = false;
    std::string lastMessage;
};

}  // namespace

TEST_F(WebClockTest, AGoodAnswerInitialisesAndLogsTheServiceTime) {
    server.Serve("/time", 200, kGoodAnswer);
    clock().Set({2026, 12, 23, 10, 0, 7});
    StartWith({server.Url("/time")});
    EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::Initialized);
    EXPECT_TRUE(calendar->isInitialized);
    EXPECT_FALSE(calendar->isErrorConnect);
    EXPECT_EQ(initializations, 1);
    EXPECT_FALSE(lastError);
    // The device's current second is added to the service's time.
    EXPECT_TRUE(log.Contains("Time Cloud Clock: 2026/12/23 10:00:07")) << log.Lines().size();
    EXPECT_EQ(server.Hits("/time"), 1);
    EXPECT_EQ(calendar->availableReward, 1);
    // Once read, the web clock's date follows the device clock.
    clock().Advance(3600);
    Seconds(0.6f);
    EXPECT_EQ(CloudClockBuilder::cloudClockDate, CalendarTime::Now());
}

TEST_F(WebClockTest, CurrentDateTimeIsPreferredAndTheClockIsAskedOncePerProcess) {
    server.Serve("/time", 200,
                 R"({"currentDateTime":"2026-12-24T08:30:00.000000+00:00",)"
                 R"("datetime":"garbage"})");
    StartWith({server.Url("/time")});
    EXPECT_TRUE(log.Contains("Time Cloud Clock: 2026/12/24 08:30:00"));
    Engine::Reset();
    StartWith({server.Url("/time")});
    EXPECT_TRUE(calendar->isInitialized);
    EXPECT_EQ(server.Hits("/time"), 1);
}

TEST_F(WebClockTest, BadAnswersFailWithTheirLogLinesAndTheCalendarStillPays) {
    RefusingLoopbackPort refusing;
    const int refused = refusing.port();
    struct Case {
        const char* what;
        std::string path;
        int status;
        std::string body;
        int attempts;      // requests made: unreadable answers move on at once
        const char* line;  // a log line that must be there
    } cases[] = {
        {"empty", "/empty", 200, "", 1, "Error Loading Cloud Clock: {} Error:the answer is empty"},
        {"malformed JSON", "/broken", 200, "{\"datetime\": ", 1,
         "Error Loading Cloud Clock: {} Error:"},
        {"not an object", "/list", 200, "[1, 2]", 1, "Error:the answer is not a JSON object"},
        {"another time format", "/format", 200, R"({"datetime":"Wed, 23 Dec 2026 10:00:00 GMT"})",
         1, "is not laid out as yyyy-MM-dd'T'HH:mm:ss.ffffffzzz"},
        {"no time at all", "/none", 200, R"({"timeZoneName":"UTC"})", 1,
         "Error:the answer has no time"},
        {"before the calendar", "/early", 200, R"({"datetime":"0001-01-01T00:00:00.000000+14:00"})",
         1, "is not laid out as"},
        {"at the end of the calendar", "/late", 200,
         R"({"datetime":"9999-12-31T23:59:59.999999+00:00"})", 1, "is at the end of the calendar"},
        {"server error", "/error", 500, "oops", 2,
         "Error Loading Cloud Clock {}. Retrying connection 2"},
        {"huge body", "/huge", 200, std::string(200 * 1024, ' ') + kGoodAnswer, 2,
         "Error Loading Cloud Clock {}. Retrying connection 2"},
        {"slow past the timeout", "/slow", 200, kGoodAnswer, 2,
         "Error Loading Cloud Clock {}. Retrying connection 2"},
        {"nobody listening", "", 0, "", 2, "Error Loading Cloud Clock {}. Retrying connection 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Services::SetPrefs(MakeMemoryPrefStore());
        Settings::isCCPA_GDPR(true);
        CloudClockBuilder::ResetForTests();
        // The service's time takes the device clock's second.
        clock().Set({2026, 12, 23, 10, 0, 7});
        initializations = 0;
        LogCapture capture;
        const std::string url = c.path.empty()
                                    ? "http://127.0.0.1:" + std::to_string(refused) + "/time"
                                    : server.Url(c.path);
        if (!c.path.empty()) server.Serve(c.path, c.status, c.body);
        StartWith({url});
        server.Release();
        EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::FailedToInitialize);
        EXPECT_TRUE(calendar->isErrorConnect);
        EXPECT_FALSE(calendar->isInitialized);
        EXPECT_FALSE(calendar->errorMessage.empty());
        EXPECT_EQ(initializations, 1);
        EXPECT_TRUE(lastError);
        EXPECT_EQ(lastMessage, calendar->errorMessage);
        if (!c.path.empty()) {
            EXPECT_EQ(server.Hits(c.path), c.attempts);
        }
        std::string line = c.line;
        if (auto at = line.find("{}"); at != std::string::npos)
            line.replace(at, 2, AddressForLog(url));
        EXPECT_TRUE(capture.Contains(line)) << line;
        EXPECT_FALSE(capture.Contains("Time Cloud Clock"));
        // The calendar runs on the device clock all the same.
        EXPECT_EQ(Marks(), "today next     ");
        ClickDay(1);
        EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    }
}

TEST_F(WebClockTest, NoClockIsAskedBeforeConsentAndTheCheckFollowsIt) {
    Settings::isCCPA_GDPR(false);
    server.Serve("/time", 200, kGoodAnswer);
    Make([&](DailyRewards& d) {
        d.cloudClockList.push_back({"test", server.Url("/time")});
        d.useCloudClock = true;
    });
    Seconds(3.0f);
    EXPECT_EQ(server.Hits("/time"), 0);
    EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::Initializing);
    EXPECT_FALSE(calendar->isInitialized);
    EXPECT_EQ(calendar->availableReward, 1);  // the calendar itself runs meanwhile

    Settings::isCCPA_GDPR(true);
    ASSERT_TRUE(FramesUntil(
        [] { return CloudClockBuilder::currentState != CloudClockBuilder::Initializing; }));
    EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::Initialized);
    EXPECT_EQ(server.Hits("/time"), 1);
}

TEST_F(WebClockTest, TheLogShowsNoCredentialsOfAClockAddress) {
    server.Serve("/time", 500, "no");
    const std::string url =
        "http://clockuser:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/time";
    StartWith({url}, 1);
    EXPECT_EQ(server.Hits("/time"), 1);
    EXPECT_TRUE(log.Contains("Error Loading Cloud Clock \"http://***@127.0.0.1:"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("clockuser"), std::string::npos) << line.text;
    }
}

TEST_F(WebClockTest, TheNextClockIsTriedWhenOneFails) {
    server.Serve("/broken", 200, "not json");
    server.Serve("/time", 200, kGoodAnswer);
    StartWith({server.Url("/broken"), server.Url("/time")});
    EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::Initialized);
    EXPECT_EQ(CloudClockBuilder::serverClockIndex, 1);
    EXPECT_EQ(server.Hits("/broken"), 1);
    EXPECT_EQ(server.Hits("/time"), 1);
}

TEST_F(WebClockTest, WithoutWebClocksTheStartIsImmediateAndQuiet) {
    LogCapture capture;
    Make();  // as the menu authors it with no webClockUrls setting
    EXPECT_FALSE(calendar->useCloudClock);
    EXPECT_TRUE(calendar->isInitialized);
    EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::NotInitialized);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(calendar->availableReward, 1);
}

TEST_F(WebClockTest, TheSettingListsTheWebClocks) {
    GameConfig::Get().extra["webClockUrls"] = {"http://127.0.0.1:1/a", "http://127.0.0.1:1/b"};
    Make();
    ASSERT_EQ(calendar->cloudClockList.size(), 2u);
    EXPECT_EQ(calendar->cloudClockList[1].url, "http://127.0.0.1:1/b");
    EXPECT_EQ(calendar->cloudClockList[1].timeFormat, "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz");
    EXPECT_TRUE(calendar->useCloudClock);
    Engine::Reset();
    WebClient::Shutdown();
    CloudClockBuilder::ResetForTests();
    GameConfig::Get().extra["webClockUrls"] = "http://127.0.0.1:1/a";
    LogCapture capture;
    Make();
    EXPECT_FALSE(calendar->useCloudClock);
    EXPECT_TRUE(capture.Contains("webClockUrls must be a list"));
    GameConfig::Reset();
}
