/*
 * Follows analytics events from the game's senders through a gate to AnalyticsStandIn and to a
 * file of JSON lines. A starting handler shuts the static gate isInitialize and asks for a
 * dependency check, which completes on another thread; success opens the gate and switches
 * collection on. LogAnalyticsEvent drops events while the gate is shut, whereas direct SDK calls
 * and the handler's sample senders pass around it. The gate, the recorded events and the data path
 * outlive a single test, so the fixture resets them before and after each one.
 */
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "feedback/Analytics.h"
#include "feedback/FireBaseSignInHandler.h"
#include "platform/services/Application.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "support/EngineFixture.h"
#include "support/Sandbox.h"

namespace {
// Gives just the names, in recorded order, so that one comparison shows missing, extra and
// reordered events.
std::vector<std::string> EventNames() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsStandIn::RecentEvents()) out.push_back(e.name);
    return out;
}

// Parses each line on its own, so an event spread over two lines, or two events on one line, makes
// parse throw and fails the test. A file that can't be opened gives an empty list.
std::vector<nlohmann::json> FileLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}
}  // namespace

class AnalyticsTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the steps of this class run
        // while it is in place.
        EngineFixture::SetUp();
        AnalyticsStandIn::ResetForTests();
        FireBaseSignInHandler::isInitialize = false;
        // Each test writes into its own directory, which lets the tests count the lines of the
        // file from zero.
        Application::persistentDataPath(dir.dir());
    }
    void TearDown() override {
        AnalyticsStandIn::ResetForTests();
        FireBaseSignInHandler::isInitialize = false;
        Application::persistentDataPath("");
        EngineFixture::TearDown();
    }
    // A handler placed in a scene; its check starts before its first frame.
    FireBaseSignInHandler* StartHandler() {
        auto* h = GameObject::Create("Analytics")->AddComponent<FireBaseSignInHandler>();
        Frames(1);
        return h;
    }
    TestTempDir dir;
};

TEST_F(AnalyticsTest, AnAvailableServiceSwitchesCollectionOnAndOpensTheGate) {
    // Switched off first, so that finding it on later proves the handler did it.
    AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
    // Keeps the check pending, so the state before completion can be read without racing the
    // thread that completes it.
    AnalyticsStandIn::HoldChecks(true);
    FireBaseSignInHandler* h = StartHandler();
    EXPECT_EQ(h->dependencyStatus, DependencyStatus::UnavailableOther);  // not reported yet
    EXPECT_FALSE(FireBaseSignInHandler::isInitialize);
    AnalyticsStandIn::HoldChecks(false);
    // Completion comes from another thread; the gate, the status and the log may be read only
    // after this wait.
    AnalyticsStandIn::WaitForPendingForTests();

    EXPECT_TRUE(FireBaseSignInHandler::isInitialize);
    EXPECT_EQ(h->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(AnalyticsSdk::analyticsCollectionEnabled());
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Enabling data collection.");
    EXPECT_EQ(lines[1].text, "Set user properties.");

    LogAnalyticsEvent("Enter_Spin_Scene");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Enter_Spin_Scene"}));
}

TEST_F(AnalyticsTest, EventsBeforeTheCheckCompletesAreDropped) {
    AnalyticsStandIn::HoldChecks(true);
    StartHandler();
    LogAnalyticsEvent("Enter_Daily_Scene");
    EXPECT_TRUE(AnalyticsStandIn::RecentEvents().empty());
    // Dropping an event is silent: a shut gate is a normal state and not an error.
    EXPECT_EQ(log.Errors(), 0);

    AnalyticsStandIn::HoldChecks(false);
    AnalyticsStandIn::WaitForPendingForTests();
    LogAnalyticsEvent("Rewarded_Video_scene");
    // Only the second name is present, so the earlier event was dropped for good and not queued
    // until the gate opened.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Rewarded_Video_scene"}));
}

TEST_F(AnalyticsTest, AFailedCheckLogsOneErrorAndKeepsTheGateShut) {
    for (DependencyStatus status :
         {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdaterequired,
          DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(ToString(status));
        // Every status gets a fresh engine and its own capture, so the counts below belong to this
        // round alone.
        Engine::Reset();
        LogCapture capture;
        AnalyticsStandIn::SetDependencyOutcome(status);
        FireBaseSignInHandler* h = StartHandler();
        AnalyticsStandIn::WaitForPendingForTests();

        EXPECT_FALSE(FireBaseSignInHandler::isInitialize);
        EXPECT_EQ(h->dependencyStatus, status);
        EXPECT_EQ(capture.Errors(), 1);
        // The message must end its text with the status name, which tells the three failures apart
        // in a log.
        EXPECT_EQ(capture.Count(std::string("dependencies: ") + ToString(status)), 1);
        LogAnalyticsEvent("OPen_Chest_Game");
        LogAnalyticsEvent("LevelSelection_reach");
        EXPECT_TRUE(AnalyticsStandIn::RecentEvents().empty());
        // Still the one error line: the two events dropped after it added nothing.
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
}

TEST_F(AnalyticsTest, AStartingHandlerShutsTheGateUntilItsCheckCompletes) {
    // Open as if an earlier handler had succeeded; the new handler must not let events through on
    // that old result.
    FireBaseSignInHandler::isInitialize = true;
    AnalyticsStandIn::HoldChecks(true);
    StartHandler();
    EXPECT_FALSE(FireBaseSignInHandler::isInitialize);
    // The hold is still on here. Waiting lets held checks complete as well, so no separate release
    // is needed.
    AnalyticsStandIn::WaitForPendingForTests();
    EXPECT_TRUE(FireBaseSignInHandler::isInitialize);
}

TEST_F(AnalyticsTest, AHandlerGoneBeforeItsCheckCompletesIsLeftAlone) {
    AnalyticsStandIn::HoldChecks(true);
    FireBaseSignInHandler* h = StartHandler();
    // Destroyed while its check is pending, so the completion must not write to the component. The
    // gate is static and still opens.
    Destroy(h->gameObject());
    Frames(1);
    AnalyticsStandIn::WaitForPendingForTests();
    EXPECT_TRUE(FireBaseSignInHandler::isInitialize);
}

TEST_F(AnalyticsTest, TheCheckCompletesOffTheMainThread) {
    // A default id stands for no thread. Comparing with it below shows that the callback ran at
    // all, and the second comparison shows that it ran elsewhere.
    std::thread::id completedOn;
    AnalyticsSdk::CheckAndFixDependenciesAsync(
        [&](DependencyStatus) { completedOn = std::this_thread::get_id(); });
    // Also keeps completedOn alive long enough, since the callback holds a reference to this
    // local.
    AnalyticsStandIn::WaitForPendingForTests();
    EXPECT_NE(completedOn, std::thread::id());
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

TEST_F(AnalyticsTest, SentNamesAreTrimmedUnlessTheSenderKeepsThem) {
    struct Case {
        const char* name;
        // Trimming takes spaces, tabs and line breaks from both ends and leaves the letters as
        // they are; with false the name is sent unchanged, outer spaces included.
        bool trim;
        const char* sent;
    } cases[] = {
        {"  Inbox_Gift1 \t", true, "Inbox_Gift1"},
        {"\nNotification_OPen_coins\r\n", true, "Notification_OPen_coins"},
        {"Bubbles_Replay", true, "Bubbles_Replay"},
        {" PianoScene ", false, " PianoScene "},
    };
    // Opened by hand, which spares the test a handler and a check.
    FireBaseSignInHandler::isInitialize = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogAnalyticsEvent(c.name, c.trim);
        ASSERT_FALSE(AnalyticsStandIn::RecentEvents().empty());
        // Events pile up over the cases, so only the last one belongs to this case.
        EXPECT_EQ(AnalyticsStandIn::RecentEvents().back().name, c.sent);
    }
}

TEST_F(AnalyticsTest, ServiceFailuresAreSwallowedBySenders) {
    FireBaseSignInHandler::isInitialize = true;
    AnalyticsStandIn::FailEvents(true);
    EXPECT_NO_THROW(LogAnalyticsEvent("GamePlay_Complete"));
    // The same failure does come out of the SDK call, so it is LogAnalyticsEvent that catches it.
    EXPECT_THROW(AnalyticsSdk::LogEvent("direct"), std::runtime_error);
    AnalyticsStandIn::FailEvents(false);
    LogAnalyticsEvent("ButtonClick2X");
    // The event that failed is neither kept nor sent again once the service recovers.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ButtonClick2X"}));
}

TEST_F(AnalyticsTest, EventsWhileCollectionIsOffAreDropped) {
    AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
    // Sent directly, with the gate shut throughout: the collection switch is a second condition,
    // separate from the gate.
    AnalyticsSdk::LogEvent("daily_3");
    EXPECT_TRUE(AnalyticsStandIn::RecentEvents().empty());
    AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
    AnalyticsSdk::LogEvent("daily_4");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"daily_4"}));
}

TEST_F(AnalyticsTest, TheSampleSendersLogALineAndSendTheirEvent) {
    using P = AnalyticsParameter;
    struct Case {
        void (FireBaseSignInHandler::*send)();
        const char* line;
        const char* event;
        // Compared exactly, so the expected values are widened from float too: 0.4f as a double is
        // about 0.400000006, which is not equal to 0.4.
        std::vector<P> params;
    } cases[] = {
        {&FireBaseSignInHandler::AnalyticsLogin, "Logging a login event.", "login", {}},
        {&FireBaseSignInHandler::AnalyticsProgress,
         "Logging a progress event.",
         "progress",
         {P("percent", static_cast<double>(0.4f))}},
        {&FireBaseSignInHandler::AnalyticsScore,
         "Logging a post-score event.",
         "post_score",
         {P("score", 42)}},
        {&FireBaseSignInHandler::AnalyticsGroupJoin,
         "Logging a group join event.",
         "join_group",
         {P("group_id", "spoon_welders")}},
        {&FireBaseSignInHandler::AnalyticsLevelUp,
         "Logging a level up event.",
         "level_up",
         {P("level", 5), P("character", "mrspoon"), P("hit_accuracy", static_cast<double>(3.14f))}},
    };
    // The samples do not look at the gate.
    ASSERT_FALSE(FireBaseSignInHandler::isInitialize);
    auto* h = GameObject::Create("Analytics")->AddComponent<FireBaseSignInHandler>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        (h->*c.send)();
        EXPECT_TRUE(log.Contains(c.line));
        auto events = AnalyticsStandIn::RecentEvents();
        // Stops before back() is called on an empty list.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, c.event);
        EXPECT_EQ(events.back().params, c.params);
    }
    h->DebugLog("free text");
    EXPECT_TRUE(log.Contains("free text"));
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataDirectory) {
    FireBaseSignInHandler::isInitialize = true;
    // The fixture's clock moves only when told to, so the event's time can be expected exactly,
    // and the second event's at 5 s more.
    const double first = clock().UnixSeconds();
    LogAnalyticsEvent("Shapes_replay_3");
    clock().Advance(5.0);
    auto* h = GameObject::Create("Analytics")->AddComponent<FireBaseSignInHandler>();
    h->AnalyticsLevelUp();

    auto lines = FileLines(dir.path("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Shapes_replay_3");
    // An event without parameters writes an empty object, so readers of the file find the key on
    // every line.
    EXPECT_EQ(lines[0]["params"], nlohmann::json::object());
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), first);
    EXPECT_EQ(lines[1]["name"], "level_up");
    EXPECT_EQ(lines[1]["params"]["level"], 5);
    // The comparison above would also accept 5.0, as the JSON library compares numbers by value;
    // this one pins the stored type.
    EXPECT_TRUE(lines[1]["params"]["level"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["character"], "mrspoon");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["hit_accuracy"].get<double>(), static_cast<double>(3.14f));
    EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), first + 5.0);

    // A later session appends to the same file.
    AnalyticsStandIn::ResetForTests();
    AnalyticsSdk::LogEvent("Enter_Spin_Scene");
    // The reset forgets the events in memory but leaves the file: two lines from before plus this
    // one.
    EXPECT_EQ(FileLines(dir.path("analytics.jsonl")).size(), 3u);
}

TEST_F(AnalyticsTest, AnUnwritableDataDirectoryLogsOneErrorAndKeepsGoing) {
    // A plain file where a directory is needed makes every write below it fail, even for a user
    // whom permission bits would not stop.
    WriteFileBytes(dir.path("blocked"), "not a directory");
    Application::persistentDataPath(dir.path("blocked") + "/data");
    FireBaseSignInHandler::isInitialize = true;
    LogAnalyticsEvent("daily_1");
    LogAnalyticsEvent("daily_2");
    // Two events failed to be written but only the first is reported, so a lasting fault can't
    // flood the log.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("Could not write the analytics event"));
    // The file is only a copy: both events still reach the service.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"daily_1", "daily_2"}));

    // Once the directory can be written again, events go to the file and a later failure
    // is reported again.
    Application::persistentDataPath(dir.dir());
    LogAnalyticsEvent("daily_3");
    // Holds daily_3 alone, so the events that could not be written are not made up for later.
    EXPECT_EQ(FileLines(dir.path("analytics.jsonl")).size(), 1u);
    Application::persistentDataPath(dir.path("blocked") + "/data");
    LogAnalyticsEvent("daily_4");
    // The successful write of daily_3 ended the silence, so this new failure is reported as the
    // second error.
    EXPECT_EQ(log.Errors(), 2);
}
