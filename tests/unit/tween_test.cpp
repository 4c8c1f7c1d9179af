/*
 * Specifies the easing curves and the tween engine. The ease tests call Evaluate directly, while
 * the tween tests start tweens through Tweens, advance the global clock frame by frame and read
 * back the driven property, the callbacks and the active count. Time, the tween list and the World
 * are shared by the whole process, so the fixture resets them around each test. Together the tests
 * fix the order of events within a frame: delays, steps, updates, completions, and changes made
 * from inside callbacks.
 */
#include "platform/engine/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace {

// Kept by hand: an ease that is not listed here is not covered by the endpoint test.
constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,    Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic,
    Ease::InBack,       Ease::OutBack,   Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce,
};

// The comparison is exact, because a tween must land precisely on its end value, and times outside
// 0 to 1 must give the nearest endpoint.
TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClamps) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        // Back overshoot 1.70158: dips below 0 / rises above 1.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        // Elastic, period 0.3.
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "t=" << c.t;
    }
}

// The second half must be the first turned around the midpoint, so the values at t and 1 - t add
// up to 1. InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
TEST(EaseTest, InOutEasesAreSymmetricAndMeetAtHalf) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad,    Ease::InOutCubic,
                          Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f) << "t=" << t;
    }
}

// Brings the clock, the tween list and the world to a known state, and offers frames that run
// tweens without the rest of the engine.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Tweens::Clear();
    }
    void TearDown() override {
        // Tweens go first, so that none is left pointing at an object the world is about to
        // remove.
        Tweens::Clear();
        World::Get().Clear();
        Time::Reset();
    }
    // One engine frame of `dt` seconds, as far as tweens are concerned.
    static void Frame(float dt = 0.25f) {
        // The clock has to move first, since Update takes its step from the time that has just
        // passed.
        Time::Advance(dt);
        Tweens::Update();
    }
    // The default step of 0.25 is exact in binary, so sums of steps carry no rounding error and
    // many tests can compare with EXPECT_EQ.
    static void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

// Uses a step of 1/60 s, which is not exact in binary, to show that the end position is still hit
// exactly.
TEST_F(TweenTest, MoveReachesExactEndAtItsDuration) {
    GameObject* o = GameObject::Create("Box");
    o->transform().position({1, 2, 3});
    int completed = 0;
    const glm::vec3 to{5.1f, -6.3f, 7.7f};
    Tween& tw = Tweens::Move(o->transform(), to, 1.0f).OnComplete([&] { ++completed; });
    // The id can still be asked about after the tween has ended, which the checks below rely on.
    const TweenId id = tw.id();
    EXPECT_TRUE(Tweens::IsActive(id));
    EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3));  // nothing moves before a step

    // Half a second of one, so each axis is midway: x is (1 + 5.1) / 2 = 3.05.
    Frames(30, 1.0f / 60.0f);
    const glm::vec3 half = o->transform().position();
    EXPECT_NEAR(half.x, 3.05f, 0.01f);
    EXPECT_NEAR(half.y, -2.15f, 0.01f);
    EXPECT_NEAR(half.z, 5.35f, 0.01f);

    int frames = 30;
    // Sixty rounded steps may add up to slightly less than one second, so completion may fall in
    // frame 60 or 61. The limit of 100 keeps a tween that never ends from hanging the test.
    while (completed == 0 && frames < 100) {
        Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->transform().position(), to);  // exactly, not nearly
    EXPECT_FALSE(Tweens::IsActive(id));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // More than a second of further frames, to catch a second completion or a late write to the
    // position.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->transform().position(), to);
}

TEST_F(TweenTest, EachKindDrivesItsOwnProperty) {
    struct Case {
        std::string name;
        // Returns the tween itself, so that the loop can attach its completion counter to whatever
        // kind was started.
        std::function<Tween&(GameObject*)> start;
        // Widens the property to four components, with unused ones set to zero, so that positions,
        // scales and colours share one comparison.
        std::function<glm::vec4(GameObject*)> read;
        glm::vec4 half, end;
    };
    auto pos = [](GameObject* o) { return glm::vec4(o->transform().position(), 0); };
    auto local = [](GameObject* o) { return glm::vec4(o->transform().localPosition(), 0); };
    auto anchored = [](GameObject* o) {
        return glm::vec4(o->transform().anchoredPosition(), 0, 0);
    };
    auto scale = [](GameObject* o) { return glm::vec4(o->transform().localScale(), 0); };
    auto image = [](GameObject* o) { return o->GetComponent<Image>()->color(); };
    auto sprite = [](GameObject* o) { return o->GetComponent<SpriteRenderer>()->color(); };
    // Receives the output of the "Value" case, which has no property of its own to read back.
    float value = 0;
    const Case cases[] = {
        // The object sits under a parent at (10, 0, 0): Move is in world space, starting at 12.
        {"Move",
         [](GameObject* o) -> Tween& {
             return Tweens::Move(o->transform(), {0, 4, 0}, 1);
         },
         pos,
         {6, 2, 0, 0},
         {0, 4, 0, 0}},
        {"MoveX",
         [](GameObject* o) -> Tween& { return Tweens::MoveX(o->transform(), 20, 1); },
         pos,
         {16, 0, 0, 0},
         {20, 0, 0, 0}},
        {"MoveY",
         [](GameObject* o) -> Tween& { return Tweens::MoveY(o->transform(), 2, 1); },
         pos,
         {12, 1, 0, 0},
         {12, 2, 0, 0}},
        {"MoveZ",
         [](GameObject* o) -> Tween& { return Tweens::MoveZ(o->transform(), -2, 1); },
         pos,
         {12, 0, -1, 0},
         {12, 0, -2, 0}},
        {"MoveLocal",
         [](GameObject* o) -> Tween& {
             // Local space ignores the parent's offset, so x runs from 2 to 4 and is 3 at half
             // time.
             return Tweens::MoveLocal(o->transform(), {4, 2, 0}, 1);
         },
         local,
         {3, 1, 0, 0},
         {4, 2, 0, 0}},
        {"MoveAnchored",
         [](GameObject* o) -> Tween& {
             // Starts from the anchored position (10, 10) set in the loop, so half way is (30,
             // 15).
             return Tweens::MoveAnchored(o->transform(), {50, 20}, 1);
         },
         anchored,
         {30, 15, 0, 0},
         {50, 20, 0, 0}},
        {"MoveAnchoredX",
         [](GameObject* o) -> Tween& { return Tweens::MoveAnchoredX(o->transform(), 50, 1); },
         anchored,
         {30, 10, 0, 0},
         {50, 10, 0, 0}},
        {"MoveAnchoredY",
         [](GameObject* o) -> Tween& { return Tweens::MoveAnchoredY(o->transform(), 0, 1); },
         anchored,
         {10, 5, 0, 0},
         {10, 0, 0, 0}},
        {"Scale",
         [](GameObject* o) -> Tween& {
             // Each axis has its own range: 1 to 3, 1 to 2 and 1 to 0, giving 2, 1.5 and 0.5 at
             // half time.
             return Tweens::Scale(o->transform(), {3, 2, 0}, 1);
         },
         scale,
         {2, 1.5f, 0.5f, 0},
         {3, 2, 0, 0}},
        {"ColorTo Image",
         [](GameObject* o) -> Tween& {
             return Tweens::ColorTo(*o->GetComponent<Image>(), {0, 0, 0, 0}, 1);
         },
         image,
         {0.5f, 0.4f, 0.3f, 0.5f},
         {0, 0, 0, 0}},
        {"Alpha Image",
         [](GameObject* o) -> Tween& { return Tweens::Alpha(*o->GetComponent<Image>(), 0, 1); },
         image,
         {1, 0.8f, 0.6f, 0.5f},
         {1, 0.8f, 0.6f, 0}},
        {"ColorTo SpriteRenderer",
         [](GameObject* o) -> Tween& {
             // The start colour is (1, 0, 1, 0.5), so alpha rises from 0.5 to 1 and is 0.75 half
             // way.
             return Tweens::ColorTo(*o->GetComponent<SpriteRenderer>(), {0, 1, 0, 1}, 1);
         },
         sprite,
         {0.5f, 0.5f, 0.5f, 0.75f},
         {0, 1, 0, 1}},
        {"Alpha SpriteRenderer",
         [](GameObject* o) -> Tween& {
             return Tweens::Alpha(*o->GetComponent<SpriteRenderer>(), 1, 1);
         },
         sprite,
         {1, 0, 1, 0.75f},
         {1, 0, 1, 1}},
        {"Value",
         [&](GameObject* o) -> Tween& {
             // From -4 to 4, the midpoint is 0. The object passed last ties the tween to it,
             // although the tween changes nothing on it.
             return Tweens::Value(
                 -4, 4, 1, [&](float v) { value = v; }, o);
         },
         [&](GameObject*) { return glm::vec4(value, 0, 0, 0); },
         {0, 0, 0, 0},
         {4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().position({10, 0, 0});
        GameObject* o = GameObject::Create("Target", parent);
        o->transform().localPosition({2, 0, 0});
        o->transform().anchoredPosition({10, 10});
        o->transform().localScale({1, 1, 1});
        o->AddComponent<Image>()->color({1, 0.8f, 0.6f, 1});
        o->AddComponent<SpriteRenderer>()->color({1, 0, 1, 0.5f});

        int completed = 0;
        c.start(o).OnComplete([&] { ++completed; });
        Frames(2);  // 0.5 s of 1 s
        const glm::vec4 half = c.read(o);
        // The midpoint allows for rounding, whereas the end value below must match exactly.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], c.half[i], 1e-4f) << "axis " << i;
        Frames(2);
        EXPECT_EQ(c.read(o), c.end);
        EXPECT_EQ(completed, 1);
        // The next case builds its own objects, so the tweens and then the world are emptied here
        // as well.
        Tweens::Clear();
        World::Get().Clear();
    }
}

TEST_F(TweenTest, AxisTweenLeavesTheOtherAxesFree) {
    // A forward tween along z while its own update steers x, as the runner does.
    GameObject* o = GameObject::Create("Player");
    Transform& tr = o->transform();
    // The callback adds 1 to x on each of four steps while z goes to 8. If MoveZ wrote back the
    // whole start position, x would be reset before each callback and end at 1 instead of 4.
    Tweens::MoveZ(tr, 8, 1).OnUpdate([&](float) {
        glm::vec3 p = tr.position();
        tr.position({p.x + 1, p.y, p.z});
    });
    Frames(4);
    EXPECT_EQ(tr.position(), glm::vec3(4, 0, 8));
}

// Turns the x axis a quarter circle per frame and checks where it points. Comparing directions
// avoids the ambiguity of angles, and proves that 360 degrees is travelled and not treated as no
// turn at all.
TEST_F(TweenTest, RotateZTurnsAFullCircle) {
    GameObject* o = GameObject::Create("Icon");
    Tweens::RotateZ(o->transform(), 360, 1);
    const glm::vec3 expected[] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    for (const glm::vec3& e : expected) {
        Frame();
        const glm::vec3 v = o->transform().localRotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(v.x, e.x, 1e-4f);
        EXPECT_NEAR(v.y, e.y, 1e-4f);
        EXPECT_NEAR(v.z, e.z, 1e-4f);
    }
}

// Going the short way, 270 would act as -90 and the midpoint would be -30 degrees, where the
// cosine is positive; at 150 degrees it is negative, so the check tells the two apart.
TEST_F(TweenTest, RotateInterpolatesEachAxisFromTheCurrentAngles) {
    GameObject* o = GameObject::Create("Icon");
    o->transform().localEulerAngles({0, 0, 30});
    Tweens::Rotate(o->transform(), {0, 0, 270}, 1);
    Frames(2);
    const glm::vec3 v = o->transform().localRotation() * glm::vec3(1, 0, 0);
    // Half way from 30 to 270 is 150 degrees (not the short way round through 0).
    EXPECT_NEAR(v.x, std::cos(glm::radians(150.0f)), 1e-4f);
    EXPECT_NEAR(v.y, std::sin(glm::radians(150.0f)), 1e-4f);
}

// The 0.5 s delay takes two frames, and the start value is read as it ends. Moving from 4 to 10,
// the next quarter gives 4 + 6 * 0.25 = 5.5; a start value read at creation would have given 2.5.
TEST_F(TweenTest, DelayHoldsAndStartValueIsReadWhenTheTweenStarts) {
    GameObject* o = GameObject::Create("Arrow");
    Transform& tr = o->transform();
    Tweens::MoveAnchoredX(tr, 10, 1).SetDelay(0.5f);
    Frame();
    EXPECT_EQ(tr.anchoredPosition().x, 0);
    tr.anchoredPosition({4, 0});  // moved by something else during the delay
    Frame();                      // the delay runs out
    EXPECT_EQ(tr.anchoredPosition().x, 4);
    Frame();
    EXPECT_FLOAT_EQ(tr.anchoredPosition().x, 5.5f);
    Frames(3);
    EXPECT_EQ(tr.anchoredPosition().x, 10);
}

// Each leg lasts two frames and starts the next from its completion, so the starts are recorded at
// 0, 2 and 4. The third call records its position and starts no tween, which ends the chain.
TEST_F(TweenTest, TweenChainedFromCompletionStartsWhereThePreviousEnded) {
    GameObject* o = GameObject::Create("Runner");
    Transform& tr = o->transform();
    std::vector<float> zAtStart;
    // Captures itself by reference, so it must stay alive while the tweens that call it run.
    std::function<void()> next = [&] {
        zAtStart.push_back(tr.position().z);
        if (zAtStart.size() < 3) Tweens::MoveZ(tr, tr.position().z + 2, 0.5f).OnComplete(next);
    };
    next();
    Frames(10);
    EXPECT_EQ(zAtStart, (std::vector<float>{0, 2, 4}));
    EXPECT_EQ(tr.position().z, 4);
}

// Where one restart loop ends the value is already that of the next loop, so 0 is seen there and 1
// appears at the very end. Ping-pong shows the turning point 1, and with an even number of loops
// it finishes on the start value.
TEST_F(TweenTest, LoopsRestartOrPingPong) {
    struct Case {
        std::string name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each 0.25 s step of a 1 s tween
    };
    const Case cases[] = {
        {"once", 1, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1}},
        {"zero counts as once", 0, LoopType::PingPong, {0.25f, 0.5f, 0.75f, 1}},
        {"restart x3",
         3,
         LoopType::Restart,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {"ping-pong x2 comes back",
         2,
         LoopType::PingPong,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        {"ping-pong x3",
         3,
         LoopType::PingPong,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completed = 0;
        std::vector<float> seen;
        Tweens::Value(0, 1, 1, [&](float v) { value = v; })
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completed; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Checked before every step, so a completion that came even one frame early would
            // fail.
            EXPECT_EQ(completed, 0);
            Frame();
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

// The way back retraces the curve instead of easing anew. A quarter into the return leg the
// progress is OutQuad at 0.75, which is 0.9375; a fresh ease would give 1 - 0.4375 = 0.5625. The
// null setter shows that a Value tween can be used for its callbacks alone.
TEST_F(TweenTest, PingPongReturnLegRunsTheEaseBackwards) {
    std::vector<float> progress;
    Tweens::Value(0, 10, 1, nullptr)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::PingPong)
        .OnUpdate([&](float p) { progress.push_back(p); });
    Frames(8);
    const std::vector<float> expected = {
        Evaluate(Ease::OutQuad, 0.25f), 0.75f, Evaluate(Ease::OutQuad, 0.75f), 1,
        Evaluate(Ease::OutQuad, 0.75f), 0.75f, Evaluate(Ease::OutQuad, 0.25f), 0};
    EXPECT_EQ(progress, expected);
}

// A thousand frames of 1/60 s cover more than 33 loops of half a second, enough for drift past
// either end to show.
TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    for (LoopType type : {LoopType::Restart, LoopType::PingPong}) {
        GameObject* o = GameObject::Create("Pulse");
        int completed = 0;
        const TweenId id = Tweens::Scale(o->transform(), {1.1f, 1.1f, 0}, 0.5f)
                               .SetLoops(-1, type)
                               .OnComplete([&] { ++completed; })
                               .id();
        for (int i = 0; i < 1000; ++i) {
            Frame(1.0f / 60.0f);
            const float s = o->transform().localScale().x;
            // ASSERT stops at the first bad frame, where EXPECT could report the same failure up
            // to a thousand times.
            ASSERT_GE(s, 1.0f - 1e-5f);
            ASSERT_LE(s, 1.1f + 1e-5f);
        }
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(Tweens::IsActive(id));
        EXPECT_TRUE(Tweens::IsTweening(o));
        Tweens::Clear();
        World::Get().Clear();
    }
}

// Progress is passed after easing, so InQuad gives the squares of 0.25, 0.5 and 0.75. Six frames
// run but four values arrive, which shows that updates stop at the end.
TEST_F(TweenTest, OnUpdateGetsTheEasedProgressEveryStep) {
    GameObject* o = GameObject::Create("Box");
    std::vector<float> progress;
    Tweens::MoveX(o->transform(), 8, 1).SetEase(Ease::InQuad).OnUpdate([&](float p) {
        progress.push_back(p);
    });
    Frames(6);
    EXPECT_EQ(progress, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1}));
    EXPECT_EQ(o->transform().position().x, 8);
}

// Time spent paused must not count: the value holds at 0.5 for ten frames, the tween stays active,
// and the first step after resuming gives 0.75.
TEST_F(TweenTest, PauseHoldsAndResumeContinues) {
    float value = 0;
    int completed = 0;
    const TweenId id =
        Tweens::Value(0, 1, 1, [&](float v) { value = v; }).OnComplete([&] { ++completed; }).id();
    Frames(2);
    Tweens::Pause(id);
    Frames(10);
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(Tweens::IsActive(id));
    Tweens::Resume(id);
    Frame();
    EXPECT_EQ(value, 0.75f);
    Frame();
    EXPECT_EQ(completed, 1);
}

// The pause lasts 2 s, far longer than the 0.5 s delay. After resuming, two frames still go to the
// delay and the third makes the first quarter step.
TEST_F(TweenTest, PauseStopsTheDelayToo) {
    float value = -1;
    const TweenId id = Tweens::Value(0, 1, 1, [&](float v) { value = v; }).SetDelay(0.5f).id();
    Tweens::Pause(id);
    Frames(8);
    EXPECT_EQ(value, -1);
    Tweens::Resume(id);
    Frames(3);
    EXPECT_EQ(value, 0.25f);
}

// Two of four steps take x from 0 to 2, where it must stay, with no completion reported.
TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
    GameObject* o = GameObject::Create("Box");
    int completed = 0;
    const TweenId id = Tweens::MoveX(o->transform(), 4, 1).OnComplete([&] { ++completed; }).id();
    Frames(2);
    Tweens::Kill(id);
    EXPECT_FALSE(Tweens::IsActive(id));
    Frames(4);
    EXPECT_EQ(o->transform().position().x, 2);
    EXPECT_EQ(completed, 0);
    // The id has expired, so asking for completion must neither move the box to 4 nor fire the
    // callback.
    Tweens::Kill(id, true);  // already gone: nothing happens
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(o->transform().position().x, 2);
}

// The end value is the one the tween would have finished on. Two ping-pong loops finish back at
// the start, 1, while an endless tween has no last loop and goes to its target, 4. Completing
// during the delay also jumps to the target, before a single step was made.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndValue) {
    struct Case {
        std::string name;
        int loops;
        LoopType type;
        float delay;
        float end;
    };
    const Case cases[] = {
        {"running", 1, LoopType::Restart, 0, 4},
        {"still in its delay", 1, LoopType::Restart, 5, 4},
        {"ping-pong ending at the start", 2, LoopType::PingPong, 0, 1},
        {"endless", -1, LoopType::PingPong, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create("Box");
        o->transform().position({1, 0, 0});
        int completed = 0;
        const TweenId id = Tweens::MoveX(o->transform(), 4, 1)
                               .SetLoops(c.loops, c.type)
                               .SetDelay(c.delay)
                               .OnComplete([&] { ++completed; })
                               .id();
        Frame();
        Tweens::Kill(id, true);
        EXPECT_EQ(o->transform().position().x, c.end);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(Tweens::IsActive(id));
        // Two more seconds, in which a tween that was not really removed would write again or
        // complete twice.
        Frames(8);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(o->transform().position().x, c.end);
        World::Get().Clear();
    }
}

// Four tweens belong to the first object, on its transform, its Image and as owner of a Value
// tween, and one to the second. KillAll must find the four whatever they drive, and leave their
// values as they were.
TEST_F(TweenTest, KillAllEndsEveryTweenOfOneObject) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Image>();
    Tweens::MoveX(a->transform(), 1, 1);
    Tweens::Scale(a->transform(), {2, 2, 2}, 1);
    Tweens::Alpha(*a->GetComponent<Image>(), 0, 1);
    Tweens::Value(0, 1, 1, nullptr, a);
    const TweenId onB = Tweens::MoveX(b->transform(), 1, 1).id();
    EXPECT_EQ(Tweens::ActiveCount(), 5);
    EXPECT_TRUE(Tweens::IsTweening(a));

    Tweens::KillAll(a);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(4);
    EXPECT_EQ(a->transform().position().x, 0);
    EXPECT_EQ(a->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(b->transform().position().x, 1);
    EXPECT_FALSE(Tweens::IsActive(onB));
    Tweens::KillAll(nullptr);  // harmless
}

// Three of the five tweens hang on the destroyed object: its move, the Value tween it owns and the
// fade of its Image. The fade of the removed component makes four, so the keeper's move alone
// survives and finishes.
TEST_F(TweenTest, DestroyedTargetEndsWithoutCallbacks) {
    GameObject* o = GameObject::Create("Doomed");
    Image* img = o->AddComponent<Image>();
    GameObject* keeper = GameObject::Create("Keeper");
    Image* shown = keeper->AddComponent<Image>();
    int calls = 0;
    auto count = [&] { ++calls; };
    Tweens::MoveX(o->transform(), 5, 1).OnComplete(count).OnUpdate([&](float) { ++calls; });
    Tweens::Value(
        0, 1, 1, [&](float) { ++calls; }, o)
        .OnComplete(count);
    Tweens::Alpha(*img, 0, 1).OnComplete(count);
    // Only the component goes: its colour tween ends, the object's own tweens do not.
    const TweenId fade = Tweens::Alpha(*shown, 0, 1).OnComplete(count).id();
    const TweenId move = Tweens::MoveX(keeper->transform(), 1, 1).id();
    EXPECT_EQ(Tweens::ActiveCount(), 5);

    Destroy(o);
    Destroy(shown);
    // The active count is read after this call, which carries out the destroys asked for above.
    World::Get().FlushDestroyed();
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_FALSE(Tweens::IsTweening(o));
    Frames(6);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tweens::IsActive(fade));
    EXPECT_EQ(keeper->transform().position().x, 1);
    EXPECT_FALSE(Tweens::IsActive(move));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
    int updates = 0, completed = 0;
    // Declared ahead of the tween because the callback reads it by reference; it is filled in
    // before the first frame runs the callback.
    TweenId id = 0;
    id = Tweens::Value(0, 1, 1, [&](float) {
             // Killing itself in its second step must end the tween there: no third update and no
             // completion, though four more frames follow.
             if (++updates == 2) Tweens::Kill(id);
         }).OnComplete([&] {
               ++completed;
           }).id();
    Frames(6);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Progress passes 0.4 on the second step, at 0.5. The Kill made from inside the update takes the
// value from 4 to 8 and fires the completion, and the step that was under way must not fire it
// again.
TEST_F(TweenTest, CallbackMayCompleteItsOwnTweenOnce) {
    float value = 0;
    int completed = 0;
    TweenId id = 0;
    id = Tweens::Value(0, 8, 1, [&](float v) { value = v; })
             .OnUpdate([&](float p) {
                 if (p > 0.4f) Tweens::Kill(id, true);
             })
             .OnComplete([&] { ++completed; })
             .id();
    Frames(6);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(completed, 1);
}

// Tweens step in the order they were started. The first one finishes in frame two and kills the
// second before its turn, so that one keeps the 0.25 of frame one and never reaches 0.5.
TEST_F(TweenTest, CallbackMayKillAnotherTweenOfTheSameFrame) {
    float second = 0;
    TweenId secondId = 0;
    Tweens::Value(0, 1, 0.5f, nullptr).OnComplete([&] { Tweens::Kill(secondId); });
    secondId = Tweens::Value(0, 1, 1, [&](float v) { second = v; }).id();
    Frames(2);  // the first completes in the second frame, before the second one steps
    EXPECT_EQ(second, 0.25f);
    Frames(4);
    EXPECT_EQ(second, 0.25f);
}

// The new tween counts as active at once but waits a frame, so the value is still -1 after the
// first frame. Its first step then gives 10 + 10 * 0.25 = 12.5.
TEST_F(TweenTest, TweenStartedByACallbackFirstStepsNextFrame) {
    float next = -1;
    Tweens::Value(0, 1, 0.25f, nullptr).OnComplete([&] {
        Tweens::Value(10, 20, 1, [&](float v) { next = v; });
    });
    Frame();
    EXPECT_EQ(next, -1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frame();
    EXPECT_EQ(next, 12.5f);
}

// The list is emptied while Update is walking through it, so the second tween must not get its
// step in that same frame.
TEST_F(TweenTest, ClearFromACallbackEndsEverything) {
    int later = 0;
    Tweens::Value(0, 1, 0.25f, nullptr).OnComplete([] { Tweens::Clear(); });
    Tweens::Value(0, 1, 1, [&](float) { ++later; });
    Frame();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Outside the frame step too, from a completion fired by Kill.
    const TweenId id = Tweens::Value(0, 1, 1, nullptr).OnComplete([] { Tweens::Clear(); }).id();
    Tweens::Value(0, 1, 1, nullptr);
    // The completion empties the list while Kill is still at work on its entry, and the unrelated
    // second tween has to go as well.
    Tweens::Kill(id, true);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// With the time scale at 0 just the unscaled tween moves, reaching 0.5 in two frames. At 0.5 the
// scaled one gains 2 * 0.125 = 0.25, while the other runs on at full speed to 1.
TEST_F(TweenTest, IgnoreTimeScaleRunsOnRealTime) {
    float scaled = 0, unscaled = 0;
    Tweens::Value(0, 1, 1, [&](float v) { scaled = v; });
    Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetIgnoreTimeScale(true);
    Time::timeScale(0);
    Frames(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 0.5f);
    Time::timeScale(0.5f);
    Frames(2);
    EXPECT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1);
}

// Creating the tween changes nothing even with no duration; the value and the completion both come
// with the next frame.
TEST_F(TweenTest, ZeroDurationSetsTheEndValueOnTheFirstStep) {
    GameObject* o = GameObject::Create("Box");
    int completed = 0;
    Tweens::Scale(o->transform(), {0, 0, 0}, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(o->transform().localScale(), glm::vec3(1));
    Frame();
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0));
    EXPECT_EQ(completed, 1);
}

// Neither 0 nor the largest 32-bit signed integer belongs to a tween here, so queries return false
// and commands do nothing.
TEST_F(TweenTest, UnknownIdsAreInactiveAndIgnored) {
    EXPECT_FALSE(Tweens::IsActive(0));
    EXPECT_FALSE(Tweens::IsActive(2147483647));
    Tweens::Pause(2147483647);
    Tweens::Resume(2147483647);
    Tweens::Kill(2147483647, true);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
