#include "platform/engine/Tween.h"
#include "unit/runner_fixture.h"

using PanCake::GameManager;
using PanCake::PlayerController;

namespace {
// Counts the pressed-state changes that the controller reports.
struct PressProbe {
    std::vector<bool> seen;
    std::vector<float> speeds;
    void OnPressed(bool p) { seen.push_back(p); }
    void OnPressedSpeed(bool, float s) { speeds.push_back(s); }
};
}  // namespace

class RunnerMovementTest : public RunnerFixture {
protected:
    // A bare controller on a player at the origin, with a camera 6 units behind.
    PlayerController* MakePlayer() {
        return Build([] {
            auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
            cam->transform().position({0, 5, -6});
            auto* player = GameObject::Create("Player");
            auto* c = player->AddComponent<PlayerController>();
            c->playerParent = &player->transform();
            c->speedWalk = {2.0f};
            c->camGame = cam;
            c->CameraOfSet = {0, 5, 6};
            c->LeftClampPosition = -2.0f;
            c->RightClampPosition = 2.0f;
            return c;
        });
    }
    static float X(PlayerController* c) { return c->playerParent->position().x; }
    static float Z(PlayerController* c) { return c->playerParent->position().z; }
};

TEST_F(RunnerMovementTest, ThePointersPlaceAcrossTheScreenSetsTheTarget) {
    PlayerController* c = MakePlayer();
    const struct {
        float x, target;
    } cases[] = {{0, -3.5f}, {135, -1.75f}, {270, 0}, {540, 3.5f}, {-50, -3.5f}, {700, 3.5f}};
    for (const auto& k : cases) {
        Input::SetPointer({k.x, 300}, false);
        Frames(1);
        EXPECT_NEAR(c->GetPositionTouchX(), k.target, 1e-4f) << "at x " << k.x;
    }
}

TEST_F(RunnerMovementTest, LoadingSetsTheStepsAndThePressStartsTheChain) {
    PlayerController* c = MakePlayer();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016666668f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.083333336f);
    Frames(10);
    EXPECT_FALSE(c->gameIsStarted());
    Hold(270);
    Frames(1);
    EXPECT_TRUE(c->gameIsStarted());
    // The first segment has length 0 (nothing was held before it) and lasts 0.596 s.
    EXPECT_FLOAT_EQ(c->speedBounceInSeconds, 0.298f);
    EXPECT_FLOAT_EQ(c->posZTarget(), 0.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(c->posZTarget(), 2.0f);
    // The camera stays its offset behind the player, its height untouched.
    Seconds(0.3f);
    Transform& cam = c->camGame->transform();
    EXPECT_NEAR(cam.position().z, Z(c) - 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cam.position().y, 5.0f);
    EXPECT_GT(Z(c), 0.5f);
}

TEST_F(RunnerMovementTest, SteeringClosesASixthOfTheGapPerFrameAndStopsAtTheClamp) {
    PlayerController* c = MakePlayer();
    c->RightClampPosition = 10.0f;
    Hold(540);
    Frames(2);
    const float before = X(c);
    Frames(1);
    EXPECT_NEAR(X(c), before + (3.5f - before) / 6.0f, 1e-3f);
    c->RightClampPosition = 2.0f;
    Frames(120);
    EXPECT_FLOAT_EQ(X(c), 2.0f);
}

TEST_F(RunnerMovementTest, WhileInputIsOffHoldingNeitherSteersNorMoves) {
    PlayerController* c = MakePlayer();
    GameManager::isControllerOn = false;
    Hold(540);
    Seconds(2.0f);
    // The press still starts the chain; its segments stay empty.
    EXPECT_TRUE(c->gameIsStarted());
    EXPECT_FALSE(c->isPressed);
    EXPECT_FLOAT_EQ(X(c), 0.0f);
    EXPECT_FLOAT_EQ(c->posZTarget(), 0.0f);
    GameManager::isControllerOn = true;
    Seconds(1.5f);
    EXPECT_TRUE(c->isPressed);
    EXPECT_GT(c->posZTarget(), 0.0f);
}

TEST_F(RunnerMovementTest, ALetGoMidSegmentKeepsTheSegmentsLength) {
    PlayerController* c = MakePlayer();
    Hold(270);
    Seconds(0.7f);  // into the second segment, which was committed while held
    const float target = c->posZTarget();
    ASSERT_FLOAT_EQ(target, 2.0f);
    LetGo();
    Frames(2);
    EXPECT_FLOAT_EQ(c->workingSpeed(), 0.0f);
    Seconds(0.6f);
    EXPECT_NEAR(Z(c), target, 1e-4f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(c->posZTarget(), target);
}

TEST_F(RunnerMovementTest, PauseAndResumeWithinASegmentKeepItsDistance) {
    PlayerController* c = MakePlayer();
    Hold(270);
    Seconds(0.7f);  // into the second segment, committed while held
    const float target = c->posZTarget();
    GameManager::isControllerOn = false;
    Frames(3);
    GameManager::isControllerOn = true;
    EXPECT_FLOAT_EQ(c->posZTarget(), target);
    // The segment runs to its end at the distance it started with, and the next one, held
    // again, is a whole step.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(c->posZTarget(), target + 2.0f);
    EXPECT_GE(Z(c), target);
    EXPECT_LT(Z(c), target + 0.2f);
}

TEST_F(RunnerMovementTest, PressedChangesAreReportedOneUpdateLate) {
    PlayerController* c = MakePlayer();
    PressProbe probe;
    PlayerController::RegisterOnPressedChange(&probe, &PressProbe::OnPressed);
    PlayerController::RegisterOnPressedChange(&probe, &PressProbe::OnPressedSpeed);
    Hold(270);
    // The press starts the chain and its first update at once; that update reports the
    // state before it (not pressed), the next one the press.
    Frames(1);
    EXPECT_EQ(probe.seen, (std::vector<bool>{false}));
    Frames(1);
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe.speeds, (std::vector<float>{0.0f, 2.0f}));
    PlayerController::DeFRegisterOnPressedChange(&probe, &PressProbe::OnPressed);
    PlayerController::DeFRegisterOnPressedChange(&probe, &PressProbe::OnPressedSpeed);
    LetGo();
    Frames(3);
    EXPECT_EQ(probe.seen.size(), 2u);
    EXPECT_TRUE(c->gameIsStarted());
}

TEST_F(RunnerMovementTest, TheGameEventsCallEverySubscriberInOrder) {
    struct Sub {
        std::vector<std::string>* log;
        std::string name;
        void Win() { log->push_back(name + " win"); }
        void Over() { log->push_back(name + " over"); }
    };
    GameManager::CallOnGameWin();  // nobody listens: nothing happens
    std::vector<std::string> log;
    Sub a{&log, "a"}, b{&log, "b"};
    GameManager::RegisterOnGameWin(&a, &Sub::Win);
    GameManager::RegisterOnGameWin(&b, &Sub::Win);
    GameManager::RegisterOnGameOver(&b, &Sub::Over);
    GameManager::CallOnGameWin();
    GameManager::CallGameOver();
    GameManager::DeRegisterOnGameWin(&a, &Sub::Win);
    GameManager::DeFRegisterOnGameOver(&b, &Sub::Over);
    GameManager::CallOnGameWin();
    GameManager::CallGameOver();
    EXPECT_EQ(log, (std::vector<std::string>{"a win", "b win", "b over", "b win"}));
}
