/*
 * Runs three scale effects on engine time and samples localScale and the log of played clips at
 * chosen moments. A test creates an object, sets the effect's fields, sets it going by showing the
 * object, calling a method or letting frames pass, then steps the clock with Seconds. The steps
 * add up, so each check belongs to the sum of all waits before it, and changing one wait shifts
 * the later ones. The sound log is shared by everything that plays, so the fixture empties it
 * before each test and the tests count from a start time.
 */
#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "effects/CoustomScaleEffect.h"
#include "effects/ScaleBtnEffect.h"
#include "effects/ScaleOnClick.h"
#include "platform/engine/Tween.h"
#include "scenes/Common.h"
#include "support/EngineFixture.h"

namespace {

// Times of the "grows" effect sound (effect 7 of the sound manager) since `start`.
std::vector<double> GrowSoundsSince(double start) {
    // The comparison with start includes equality: the panel test reads the clock after Build, and
    // the sound played during Build carries that same time.
    std::vector<double> out;
    for (const auto& p : Audio::played())
        if (p.clip == "pop_2" && p.time >= start) out.push_back(p.time - start);
    return out;
}

// The match is per component, and a failure prints the actual scale. The first argument is
// evaluated again for that message, so pass an expression without side effects.
#define EXPECT_SCALE_NEAR(actual, expected, tol)                                   \
    EXPECT_TRUE(glm::all(glm::epsilonEqual((actual), glm::vec3(expected), (tol)))) \
        << "scale (" << (actual).x << ", " << (actual).y << ", " << (actual).z << ")"

// The flat part of a scale: x and y close, z within a frame or two of its own tween.
#define EXPECT_FLAT_SCALE_NEAR(actual, ex, ey, ez) \
    do {                                           \
        EXPECT_NEAR((actual).x, (ex), 0.005f);     \
        EXPECT_NEAR((actual).y, (ey), 0.005f);     \
        EXPECT_NEAR((actual).z, (ez), 0.1f);       \
    } while (0)

class ScaleEffectTest : public EngineFixture {
protected:
    // The sound manager must exist before an effect asks for a sound. The frame lets it start, and
    // clearing comes last so that the log holds nothing from this preparation.
    void SetUp() override {
        EngineFixture::SetUp();
        Build([] { Common::AuthorSoundManager(); });
        Frames(1);
        Audio::ClearPlayed();
    }
};

}  // namespace

TEST_F(ScaleEffectTest, ToggledPanelPopsInFromNothingWithTheGrowSound) {
    GameObject* panel = nullptr;
    CoustomScaleEffect* effect = nullptr;
    // Build holds back waking until the lambda returns, so the effect sees these fields when it
    // first becomes enabled.
    Build([&] {
        panel = GameObject::Create("Panel");
        effect = panel->AddComponent<CoustomScaleEffect>();
        effect->isScaleUpAndDownOnToggle = true;
        effect->maxScaleUp = {1.2f, 1.2f, 1.0f};
        effect->minScaleDown = {0.0f, 0.0f, 0.0f};
    });
    const double start = Time::time();
    EXPECT_SCALE_NEAR(panel->transform().localScale(), glm::vec3(0.0f), 1e-6f);
    EXPECT_EQ(effect->target, panel);  // the own object, set by the first operation
    ASSERT_EQ(GrowSoundsSince(start).size(), 1u);

    // Half of the default 1.5 s up time: x is 1.2 * 0.5 = 0.6 and z is 1.0 * 0.5 = 0.5.
    Seconds(0.75f);
    EXPECT_SCALE_NEAR(panel->transform().localScale(), glm::vec3(0.6f, 0.6f, 0.5f), 0.02f);
    Seconds(0.65f);  // 1.4 s: not there yet
    EXPECT_LT(panel->transform().localScale().x, 1.2f);
    Seconds(0.15f);  // past the default 1.5 s
    EXPECT_SCALE_NEAR(panel->transform().localScale(), glm::vec3(1.2f, 1.2f, 1.0f), 1e-5f);

    // Hiding shrinks it (on its own, hidden) over the 0.5 s down time, without a sound.
    panel->SetActive(false);
    // 0.6 s outlasts the shrink, which has to keep running although its object is inactive.
    Seconds(0.6f);
    EXPECT_SCALE_NEAR(panel->transform().localScale(), glm::vec3(0.0f), 1e-5f);
    EXPECT_EQ(GrowSoundsSince(start).size(), 1u);

    // Shown again, it starts from nothing again.
    panel->SetActive(true);
    // No frame runs between showing and this check, so the scale must be reset within SetActive
    // itself. The count of two includes the first showing, as start has not moved.
    EXPECT_SCALE_NEAR(panel->transform().localScale(), glm::vec3(0.0f), 1e-6f);
    EXPECT_EQ(GrowSoundsSince(start).size(), 2u);
}

TEST_F(ScaleEffectTest, WithoutToggleShowingAndHidingLeaveTheScaleAlone) {
    GameObject* panel = nullptr;
    // Here isScaleUpAndDownOnToggle keeps its default, which must leave the effect idle.
    Build([&] {
        panel = GameObject::Create("Panel");
        panel->AddComponent<CoustomScaleEffect>();
    });
    Seconds(0.5f);
    panel->SetActive(false);
    panel->SetActive(true);
    Seconds(0.5f);
    EXPECT_SCALE_NEAR(panel->transform().localScale(), glm::vec3(1.0f), 1e-6f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(Audio::played().empty());
}

// One call chains two tweens: 0.5 s down from 1.0 to 0.8, then 1.5 s back up, 2.0 s in all. The
// sound belongs to the start of the second.
TEST_F(ScaleEffectTest, PlayOnClickShrinksThenGrowsAndOnlyTheGrowingHalfSounds) {
    struct Case {
        const char* what;
        bool canPlaySound;
        size_t sounds;
    } cases[] = {{"with sound", true, 1}, {"silent", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = GameObject::Create("Button");
        auto* effect = button->AddComponent<CoustomScaleEffect>();
        effect->maxScaleUp = {1.0f, 1.0f, 1.0f};
        effect->minScaleDown = {0.8f, 0.8f, 1.0f};
        effect->canPlaySound = c.canPlaySound;
        const double start = Time::time();
        effect->PlayOnClick();

        // Half of the shrink: 1.0 - 0.2 * 0.5 = 0.9.
        Seconds(0.25f);
        EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(0.9f, 0.9f, 1.0f), 0.01f);
        EXPECT_TRUE(GrowSoundsSince(start).empty());
        Seconds(0.3f);  // the shrink took 0.5 s; the growing half has begun
        auto sounds = GrowSoundsSince(start);
        ASSERT_EQ(sounds.size(), c.sounds);
        if (!sounds.empty()) {
            EXPECT_NEAR(sounds[0], 0.5, 0.02);
        }
        // At 0.55 s the growth is 0.05 s old, so x is about 0.8 + 0.2 * 0.05 / 1.5 = 0.807.
        EXPECT_LT(button->transform().localScale().x, 0.82f);
        Seconds(0.7f);  // 1.25 s: half way up
        EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(0.9f, 0.9f, 1.0f), 0.01f);
        Seconds(0.8f);  // past 2.0 s
        EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(1.0f), 1e-5f);
        EXPECT_EQ(GrowSoundsSince(start).size(), c.sounds);
        // Destruction waits for the end of a frame, so one frame is run before the next case makes
        // its own button.
        Destroy(button);
        Frames(1);
    }
}

TEST_F(ScaleEffectTest, ScaleUpAndDownDriveTheAssignedTarget) {
    auto* holder = GameObject::Create("Holder");
    auto* target = GameObject::Create("Target");
    auto* effect = holder->AddComponent<CoustomScaleEffect>();
    effect->target = target;
    effect->maxScaleUp = {2.0f, 2.0f, 1.0f};
    effect->minScaleDown = {0.5f, 0.5f, 1.0f};
    effect->upTime = 0.2f;
    effect->downTime = 0.2f;
    effect->ScaleUp();
    // Each wait of 0.3 s exceeds the 0.2 s set above, so the end values can be checked tightly.
    Seconds(0.3f);
    EXPECT_SCALE_NEAR(target->transform().localScale(), glm::vec3(2.0f, 2.0f, 1.0f), 1e-5f);
    effect->ScaleDown();
    Seconds(0.3f);
    EXPECT_SCALE_NEAR(target->transform().localScale(), glm::vec3(0.5f, 0.5f, 1.0f), 1e-5f);
    EXPECT_SCALE_NEAR(holder->transform().localScale(), glm::vec3(1.0f), 1e-6f);
    EXPECT_EQ(GrowSoundsSince(0).size(), 1u);  // ScaleUp only
}

// The pulse adds 0.1 to x and y, whatever the base: 2.0 becomes 2.1, not 2.2. Meanwhile z swings
// between 1 and 0, ten times as far in the same 0.5 s, which is why it gets the wider tolerance.
TEST_F(ScaleEffectTest, BreathingButtonPulsesByATenthAfterItsDelay) {
    GameObject* button = nullptr;
    Build([&] {
        button = GameObject::Create("Button");
        button->transform().localScale({2.0f, 2.0f, 1.0f});
        button->AddComponent<ScaleBtnEffect>();
    });
    Frames(1);  // Start
    const double start = Time::time();
    // Still inside the 0.2 s delay, so nothing may have moved.
    Seconds(0.15f);
    EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(2.0f, 2.0f, 1.0f), 1e-6f);
    Seconds(0.55f);  // 0.2 s delay + 0.5 s out
    glm::vec3 s = button->transform().localScale();
    EXPECT_FLAT_SCALE_NEAR(s, 2.1f, 2.1f, 0.0f);
    Seconds(0.5f);  // and back
    s = button->transform().localScale();
    EXPECT_FLAT_SCALE_NEAR(s, 2.0f, 2.0f, 1.0f);
    // 1.7 s after the start, which is the delay plus three half pulses, so the scale is at its
    // peak again.
    Seconds(0.5f);  // endless
    s = button->transform().localScale();
    EXPECT_FLAT_SCALE_NEAR(s, 2.1f, 2.1f, 0.0f);
    EXPECT_GT(Time::time() - start, 1.6);
}

TEST_F(ScaleEffectTest, RemovingTheBreathingEffectRestoresTheScaleItStartedFrom) {
    struct Case {
        const char* what;
        float runFor;  // seconds of pulse before the effect goes; < 0: before its first frame
    } cases[] = {{"mid pulse", 0.45f}, {"at the peak", 0.7f}, {"before its first frame", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* button = GameObject::Create("Button");
        button->transform().localScale({1.5f, 1.5f, 1.0f});
        auto* effect = button->AddComponent<ScaleBtnEffect>();
        // A negative time skips the frame, so the effect is destroyed before it has begun to
        // pulse, and the scale must still come out as 1.5.
        if (c.runFor >= 0) {
            Frames(1);
            Seconds(c.runFor);
            EXPECT_NE(button->transform().localScale().x, 1.5f);
        }
        Destroy(effect);
        Frames(1);
        // Exact equality is meant: the stored scale must be put back, not merely approached.
        EXPECT_EQ(button->transform().localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
        EXPECT_FALSE(Tweens::IsTweening(button));
        // Another second shows that no leftover tween goes on writing the scale.
        Seconds(1.0f);
        EXPECT_EQ(button->transform().localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
        Destroy(button);
        Frames(1);
    }
}

TEST_F(ScaleEffectTest, ScaleOnClickDipsAndReturns) {
    auto* button = GameObject::Create("Button");
    auto* bounce = button->AddComponent<ScaleOnClick>();
    bounce->timeToAnimate = 0.2f;
    bounce->downScale = {0.5f, 0.5f, 1.0f};
    bounce->NormalScale = {1.0f, 1.0f, 1.0f};
    // With linear easing both ways the expected values are plain fractions. Each direction takes
    // 0.2 s, so 0.1 s in, x is 1.0 - 0.5 * 0.5 = 0.75.
    bounce->first = Ease::Linear;
    bounce->secons = Ease::Linear;
    bounce->OnClick();
    Seconds(0.1f);
    EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(0.75f, 0.75f, 1.0f), 0.03f);
    Seconds(0.08f);  // near the bottom
    EXPECT_LT(button->transform().localScale().x, 0.56f);
    // 0.28 s in, the return is 0.08 s old and x is about 0.70, within the 0.05 allowed.
    Seconds(0.1f);  // half way back
    EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(0.75f, 0.75f, 1.0f), 0.05f);
    Seconds(0.15f);
    EXPECT_SCALE_NEAR(button->transform().localScale(), glm::vec3(1.0f), 1e-5f);
    EXPECT_TRUE(Audio::played().empty());
}
