/*
 * Drives coroutines and delayed calls through stepped frames and seconds and checks when each
 * piece of them runs. Runner's routines leave their progress in a log or a tick count, so a test
 * starts one, lets time pass and compares what was recorded. The world's routine count then tells
 * a routine that has really ended from one that has only gone quiet. Later tests cover calls
 * queued by name: their delay, their cancelling and the loss of their owner.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {
class Runner : public Component {
public:
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("begin");
        co_await Wait::NextFrame();
        log.push_back("frame");
        co_await Wait::Seconds(0.5f);
        log.push_back("half");
        // The nested routine runs at once up to its own first wait, so "inner" follows "half" with
        // no frame between them.
        co_await Inner();
        log.push_back("end");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await Wait::Seconds(0.1f);
        log.push_back("inner-done");
    }
    Routine Forever() {
        for (;;) {
            // Counted before the wait, so starting the routine already gives one tick, and each
            // full second adds another.
            ++ticks;
            co_await Wait::Seconds(1.0f);
        }
    }
    Routine Fails() {
        co_await Wait::NextFrame();
        throw std::runtime_error("routine broke");
    }
    int ticks = 0;
};
}  // namespace

class EngineRoutineTest : public EngineFixture {};

TEST_F(EngineRoutineTest, RunsAtOnceToTheFirstWaitThenOnLaterFrames) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(r->log.back(), "frame");
    // Stops just short of the half-second wait; the two frames after it carry the clock past 0.5.
    Seconds(0.49f);
    EXPECT_EQ(r->log.back(), "frame");
    Frames(2);
    EXPECT_EQ(r->log.back(), "inner");
    Seconds(0.12f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "frame", "half", "inner", "inner-done", "end"}));
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(EngineRoutineTest, DeactivationEndsRoutinesButNotDelayedCalls) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Forever());
    int invoked = 0;
    // The call is queued before the object goes inactive, and must still fire at 2 s within the 3
    // s that follow.
    r->Invoke("Later", 2.0f, [&] { ++invoked; });
    EXPECT_EQ(r->ticks, 1);
    r->gameObject()->SetActive(false);
    Seconds(3.0f);
    EXPECT_EQ(r->ticks, 1);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(EngineRoutineTest, DisablingOnlyTheComponentKeepsRoutinesRunning) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Forever());
    r->enabled(false);
    // Ticks fall at 0, 1 and 2 s, which makes three; the extra 0.05 s leaves room for waits that
    // resume on a frame.
    Seconds(2.05f);
    EXPECT_EQ(r->ticks, 3);
}

TEST_F(EngineRoutineTest, StopCoroutineAndStopAll) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    RoutineId id = r->StartCoroutine(r->Forever());
    r->StopCoroutine(id);
    Seconds(2.0f);
    EXPECT_EQ(r->ticks, 1);
    r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Forever());
    r->StopAllCoroutines();
    Seconds(2.0f);
    // One tick from the first routine and one from each of the two later starts, which are stopped
    // before their second.
    EXPECT_EQ(r->ticks, 3);
}

TEST_F(EngineRoutineTest, AFailingRoutineIsLoggedAndEnds) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Fails());
    Frames(3);
    // The exception does not reach the test: the engine catches it, logs its text and drops the
    // routine.
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(EngineRoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    struct SelfOff : Component {
        int after = 0;
        Routine Go() {
            co_await Wait::NextFrame();
            // Ends the object's routines while this one is still executing, so the next wait is
            // not resumed and after stays 0.
            gameObject()->SetActive(false);
            co_await Wait::NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfOff>();
    s->StartCoroutine(s->Go());
    Frames(3);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(EngineRoutineTest, GameTimeWaitsFollowTimeScaleRealWaitsDoNot) {
    struct Waiter : Component {
        bool game = false, real = false;
        Routine G() {
            co_await Wait::Seconds(1.0f);
            game = true;
        }
        Routine R() {
            co_await Wait::RealSeconds(1.0f);
            real = true;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // With game time frozen, only the wait on real time can finish.
    Time::timeScale(0.0f);
    w->StartCoroutine(w->G());
    w->StartCoroutine(w->R());
    Seconds(1.1f);
    EXPECT_FALSE(w->game);
    EXPECT_TRUE(w->real);
}

class EngineInvokeTest : public EngineFixture {};

TEST_F(EngineInvokeTest, NamedCallsCanBeCancelledAndQueried) {
    struct Host : Component {
        int n = 0;
        void Complete() { ++n; }
    };
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->Invoke(&Host::Complete, "Complete", 1.0f);
    EXPECT_TRUE(h->IsInvoking("Complete"));
    Seconds(0.9f);
    EXPECT_EQ(h->n, 0);
    Seconds(0.2f);
    EXPECT_EQ(h->n, 1);
    EXPECT_FALSE(h->IsInvoking("Complete"));
    h->Invoke(&Host::Complete, "Complete", 1.0f);
    h->CancelInvoke("Complete");
    Seconds(2.0f);
    EXPECT_EQ(h->n, 1);
    h->Invoke(&Host::Complete, "Complete", 0.0f);
    EXPECT_EQ(h->n, 1);  // a zero delay runs next frame, not inside the call
    Frames(1);
    EXPECT_EQ(h->n, 2);
    h->Invoke(&Host::Complete, "Complete", 1.0f);
    // The queued call must not reach the destroyed component. No count is checked afterwards,
    // since h may no longer be read.
    Destroy(h->gameObject());
    Seconds(2.0f);  // ends with its component
}
