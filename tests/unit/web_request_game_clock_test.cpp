#include <chrono>
#include <string>

#include "app/Wiring.h"
#include "platform/services/WebDeadline.h"
#include "support/EngineFixture.h"
#include "unit/ads_loopback_server.h"

// In lockstep a frame waits for a request that is answering, so virtual time never runs
// ahead of it; a server that stays silent lets the frames go on, and the request fails once
// its timeout has passed on the game's clock.
namespace {

class WebGameClockTest : public EngineFixture {
protected:
    void TearDown() override {
        WebClient::Shutdown();
        EngineFixture::TearDown();
    }
    AdsLoopbackServer server;
    SilentLoopbackPort silent;
};

TEST_F(WebGameClockTest, AnAnswerHoldsTheFrameAndSilenceRunsOnTheGameClock) {
    server.Serve("/now", 200, "now");
    server.Serve("/late", 200, "late", std::chrono::milliseconds(1000));
    const struct {
        const char* what;
        std::string url;
        bool doneInItsFrame;
    } cases[] = {
        {"an answer at once", server.Url("/now"), true},
        {"an answer a second later", server.Url("/late"), true},
        {"a server that never answers", silent.Url("/"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = WebClient::Get(c.url, {.connectTimeoutMs = 3000, .totalTimeoutMs = 3000});
        Frames(1);
        EXPECT_EQ(r->isDone(), c.doneInItsFrame);
        if (c.doneInItsFrame) {
            EXPECT_EQ(r->result(), WebResult::Success) << r->error();
            continue;
        }
        Seconds(2.9f);
        EXPECT_FALSE(r->isDone()) << r->error();
        Seconds(0.2f);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), WebResult::ConnectionError);
        EXPECT_EQ(r->error(), "timeout: no answer within 3000 ms of game time");
    }
}

// The game's clock runs unscaled: a paused game does not stop a timeout.
TEST_F(WebGameClockTest, APausedGameStillTimesOutASilentRequest) {
    Time::timeScale(0.0f);
    auto r = WebClient::Get(silent.Url("/"), {.totalTimeoutMs = 3000});
    Seconds(3.2f);
    Time::timeScale(1.0f);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "timeout: no answer within 3000 ms of game time");
}

// In lockstep the game's clock decides: a loaded machine whose frames run slower than real
// time must not see the real-time bound first. Without the game's clock, real time is all
// there is.
TEST(WebDeadlineTest, InLockstepOnTheGameClockRealTimeOnlyBoundsAStall) {
    const struct {
        bool gameClock;
        bool lockstep;
        long realMs;
    } cases[] = {{true, true, 3000 * WebDeadline::kLockstepRealFactor},
                 {true, false, 3000},
                 {false, true, 3000},
                 {false, false, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "game clock " << c.gameClock << ", lockstep " << c.lockstep);
        WebDeadline::SetGameClock(c.gameClock ? std::function<double()>([] { return 0.0; })
                                              : std::function<double()>());
        const WebDeadline d(3000, c.lockstep);
        EXPECT_EQ(d.totalTimeoutMs(), 3000);
        EXPECT_EQ(d.realTimeoutMs(), c.realMs);
        EXPECT_FALSE(d.PassedInRealTime());
    }
    WirePlatform();  // the game's clock as every other test has it
}

}  // namespace
