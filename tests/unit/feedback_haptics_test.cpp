/*
 * Checks vibration patterns by the moments at which they fire. A preset starts a routine on the
 * Haptics component, Handheld records the time of each vibration, and the tests compare those
 * times, counted from a noted start, with an expected list. Other tests change the setting, make a
 * vibration fail or take the object away in the middle of a pattern.
 */
#include <vector>

#include "feedback/Haptics.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"

namespace {
// Vibration times relative to `start`.
std::vector<double> VibrationsSince(double start) {
    std::vector<double> out;
    for (double t : Handheld::Recorded()) out.push_back(t - start);
    return out;
}

// The sizes are asserted first, so the loop can't index past the shorter list. A failed ASSERT
// leaves only this helper, not the calling test.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "vibration " << i;
}
}  // namespace

class HapticsTest : public EngineFixture {
protected:
    void TearDown() override {
        // Cleared here so that a test that stops early can't pass its failure on to the next one.
        Handheld::FailNext(false);
        EngineFixture::TearDown();
    }
    // Makes a new object on every call, so a test that needs the same component twice must keep
    // the pointer.
    Haptics* haptics() { return Haptics::On(GameObject::Create("Screen")); }
};

TEST_F(HapticsTest, PresetsVibrateTheirCount0Point2SecondsApart) {
    struct Case {
        const char* what;
        void (Haptics::*preset)();
        // A 0.2 s wait comes before each vibration, the first included, so five of them end at 1.0
        // s. An empty list means the preset does not vibrate.
        std::vector<double> times;
    } cases[] = {
        {"selection", &Haptics::SelectionButton, {0.2}},
        {"success", &Haptics::SuccessButton, {0.2, 0.4, 0.6, 0.8, 1.0}},
        {"failure", &Haptics::FailureButton, {0.2, 0.4, 0.6}},
        {"warning", &Haptics::WarningButton, {}},
        {"rigid", &Haptics::RigidButton, {}},
        {"soft", &Haptics::SoftButton, {}},
        {"light", &Haptics::LightButton, {}},
        {"medium", &Haptics::MediumButton, {}},
        {"heavy", &Haptics::HeavyButton, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Handheld::ClearRecorded();
        Haptics* h = haptics();
        const double start = Time::time();
        (h->*c.preset)();
        // Longer than the longest pattern, so a vibration too many would be recorded as well.
        Seconds(1.5f);
        ExpectTimes(VibrationsSince(start), c.times);
        EXPECT_EQ(World::Get().routineCount(), 0u);
    }
}

TEST_F(HapticsTest, PatternsStartedCloseTogetherInterleave) {
    Haptics* h = haptics();
    const double start = Time::time();
    h->SuccessButton();
    Seconds(0.1f);
    h->SelectionButton();
    Seconds(1.5f);
    // The selection pattern starts at 0.1 and fires at 0.3, between two beats of the other;
    // neither delays or replaces the other.
    ExpectTimes(VibrationsSince(start), {0.2, 0.3, 0.4, 0.6, 0.8, 1.0});
}

TEST_F(HapticsTest, WithHapticsOffEveryPatternEndsAtOnce) {
    Settings::isHapticsOn(false);
    // Off is stored as 1, the reverse of what the key suggests; the default of -1 would show that
    // nothing was stored.
    ASSERT_EQ(prefs().GetInt("isHapticsOn", -1), 1);
    Haptics* h = haptics();
    h->SelectionButton();
    h->SuccessButton();
    h->FailureButton();
    Frames(1);  // finished routines are let go in the next frame
    EXPECT_EQ(World::Get().routineCount(), 0u);
    Seconds(1.5f);
    EXPECT_TRUE(Handheld::Recorded().empty());
}

TEST_F(HapticsTest, TheSettingIsReadWhenThePatternStarts) {
    Haptics* h = haptics();
    const double start = Time::time();
    h->FailureButton();
    Seconds(0.3f);
    Settings::isHapticsOn(false);
    Seconds(1.0f);
    // Switched off after the beat at 0.2, yet those at 0.4 and 0.6 still come.
    ExpectTimes(VibrationsSince(start), {0.2, 0.4, 0.6});
}

TEST_F(HapticsTest, AFailingVibrationIsLoggedAndEndsThatPattern) {
    Haptics* h = haptics();
    Handheld::FailNext(true);
    h->SuccessButton();
    Seconds(1.5f);
    EXPECT_TRUE(Handheld::Recorded().empty());
    // One error and not five: the first failure, at 0.2 s, ends the routine.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("Vibration failed"));
    EXPECT_EQ(World::Get().routineCount(), 0u);

    Handheld::FailNext(false);
    h->SelectionButton();
    Seconds(0.5f);
    EXPECT_EQ(Handheld::Recorded().size(), 1u);
}

TEST_F(HapticsTest, APatternEndsWithItsObject) {
    Haptics* h = haptics();
    h->SuccessButton();
    // Falls between the second beat at 0.4 and the third at 0.6.
    Seconds(0.45f);
    EXPECT_EQ(Handheld::Recorded().size(), 2u);
    h->gameObject()->SetActive(false);
    Seconds(1.0f);
    EXPECT_EQ(Handheld::Recorded().size(), 2u);

    // The old pattern does not resume, and the new one is destroyed before its first beat, so the
    // count stays at 2.
    h->gameObject()->SetActive(true);
    h->SuccessButton();
    Destroy(h->gameObject());
    Seconds(1.5f);
    EXPECT_EQ(Handheld::Recorded().size(), 2u);
}

TEST_F(HapticsTest, WakingResetsTheTimeScale) {
    Time::timeScale(0.0f);
    haptics();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HapticsTest, OnFindsOrAddsTheComponent) {
    auto* screen = GameObject::Create("Screen");
    Haptics* added = Haptics::On(screen);
    // Without this, the next comparison could pass with two null pointers.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Haptics::On(screen), added);
    EXPECT_EQ(screen->GetComponents<Haptics>().size(), 1u);
    EXPECT_EQ(Haptics::On(nullptr), nullptr);
}
