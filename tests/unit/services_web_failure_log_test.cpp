#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/WebFailureLog.h"

// Offline the game fails the same request over and over: the log keeps one line per kind of
// failure and counts the rest, so an hour without a network stays readable.
namespace {

class WebFailureLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::EchoToStderr(false);
        WebFailureLog::ResetForTests();
    }
    void TearDown() override {
        WebFailureLog::ResetForTests();
        Debug::EchoToStderr(true);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log_.Lines()) out.push_back(l.text);
        return out;
    }
    LogCapture log_;
};

using LineList = std::vector<std::string>;

TEST_F(WebFailureLogTest, TheFirstFailureOfAKindIsLoggedAndTheRestCounted) {
    for (int i = 0; i < 1234; ++i) WebFailureLog::Failed("Ad settings", "no network");
    EXPECT_EQ(Lines(),
              (LineList{"Ad settings: no network", "Ad settings: no network (10 times so far)",
                        "Ad settings: no network (100 times so far)",
                        "Ad settings: no network (1000 times so far)"}));
    WebFailureLog::Summarize();
    EXPECT_EQ(Lines().back(), "Ad settings: no network (1234 times in all)");
    WebFailureLog::Summarize();  // nothing new to count
    EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(WebFailureLogTest, ANewReasonOrSourceIsLoggedAtOnce) {
    WebFailureLog::Failed("Ad settings", "no network");
    WebFailureLog::Failed("Ad settings", "no network");
    WebFailureLog::Failed("Ad settings", "HTTP 500");
    WebFailureLog::Failed("Connectivity probe", "no network");
    WebFailureLog::Failed("Connectivity probe", "no network");
    EXPECT_EQ(Lines(), (LineList{"Ad settings: no network", "Ad settings: HTTP 500",
                                 "Connectivity probe: no network"}));
    WebFailureLog::Summarize();
    EXPECT_EQ(Lines(), (LineList{"Ad settings: no network", "Ad settings: HTTP 500",
                                 "Connectivity probe: no network",
                                 "Ad settings: no network (2 times in all)",
                                 "Connectivity probe: no network (2 times in all)"}));
}

TEST_F(WebFailureLogTest, WorkingAgainLogsTheCountAndStartsAfresh) {
    for (int i = 0; i < 3; ++i) WebFailureLog::Failed("Connectivity probe", "no network");
    WebFailureLog::Worked("Connectivity probe");
    WebFailureLog::Worked("Connectivity probe");  // nothing was counted since
    WebFailureLog::Failed("Connectivity probe", "no network");
    WebFailureLog::Failed("Ad settings", "timed out", LogLevel::Warning);
    WebFailureLog::Worked("Ad settings");  // one failure: its line said all
    EXPECT_EQ(Lines(), (LineList{"Connectivity probe: no network",
                                 "Connectivity probe: no network (3 times before it worked again)",
                                 "Connectivity probe: no network", "Ad settings: timed out"}));
    EXPECT_EQ(log_.Lines()[3].level, LogLevel::Warning);
}

TEST_F(WebFailureLogTest, AFailureWithoutAnErrorTextIsItsSourceAlone) {
    WebFailureLog::Failed("Error: Failed to load banner ad unit b", "");
    WebFailureLog::Failed("Error: Failed to load banner ad unit b", "");
    WebFailureLog::Summarize();
    EXPECT_EQ(Lines(), (LineList{"Error: Failed to load banner ad unit b",
                                 "Error: Failed to load banner ad unit b (2 times in all)"}));
}

}  // namespace
