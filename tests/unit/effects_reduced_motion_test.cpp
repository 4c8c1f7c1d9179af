/*
 * Runs a table of effects twice, with reduced motion on and then off, and checks that the first
 * run gives the still reading and the second does not. Each MotionCase builds its object and
 * returns a function that reads one value from it, and Play wakes the object, sets the effect
 * going and takes that reading after a given time. Further tests cover where the setting comes
 * from and how Motion turns durations and fade steps into instant ones. The prize wheel is the
 * exception: it must go on turning with the setting on.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/ArrowEffect.h"
#include "effects/CoustomScaleEffect.h"
#include "effects/DownArrowEffect.h"
#include "effects/FadeEffectForSelfPlusChild.h"
#include "effects/FadeOutFadeInEffect.h"
#include "effects/FadeOutFadeInTextEffect.h"
#include "effects/ImageSingleFadeInOutEffect.h"
#include "effects/LeftArrowEffect.h"
#include "effects/Motion.h"
#include "effects/PopIn.h"
#include "effects/PressEffect.h"
#include "effects/ScaleBtnEffect.h"
#include "effects/ScaleOnClick.h"
#include "effects/WhipeEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/services/SystemPreferences.h"
#include "rewards/SpinWheel.h"
#include "rewards_fixture.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"

namespace {

// One effect: `start` authors its object and returns what to read of it, `act` (once the
// object is awake) sets it going; after `seconds` that reading is `still` under reduced
// motion (and something else without).
struct MotionCase {
    std::string name;
    // The returned reader holds plain pointers into the object, so it may be called only until
    // Engine::Reset. Play calls it before returning and lets it go.
    std::function<std::function<float()>(GameObject*)> start;
    float seconds;
    float still;
    // Left empty by cases whose motion starts on waking or is started in `start`; Play then skips
    // it.
    std::function<void(GameObject*)> act = {};
};

float ScaleX(GameObject* o) {
    return o->transform().localScale().x;
}

template <class T>
T* Add(GameObject* o) {
    return o->AddComponent<T>();
}

std::vector<MotionCase> Cases() {
    std::vector<MotionCase> cases;
    // Returns a reader that holds `o` by value, because it is called long after this lambda has
    // returned. The cases copy `scale` for the same reason: it is local to Cases.
    auto scale = [](GameObject* o) { return [o] { return ScaleX(o); }; };
    cases.push_back({"ScaleBtnEffect pulse",
                     [scale](GameObject* o) {
                         // The effect's delay is removed so that the pulse is already under way
                         // when the scale is read at 0.3 s.
                         Add<ScaleBtnEffect>(o)->delay = 0;
                         return scale(o);
                     },
                     0.3f, 1.0f});
    cases.push_back({"ArrowEffect pulse",
                     [scale](GameObject* o) {
                         // The arrow pulses towards an x scale of 1, so from the default scale x
                         // would not change and the run without reduced motion could not be told
                         // from a still one. Starting at 2 makes the motion visible.
                         o->transform().localScale({2, 2, 1});
                         Add<ArrowEffect>(o);
                         return scale(o);
                     },
                     0.2f, 2.0f});
    cases.push_back({"DownArrowEffect bob",
                     [](GameObject* o) {
                         auto* e = Add<DownArrowEffect>(o);
                         e->autoPlayEffect = true;
                         e->yPosition = 60;
                         return [o] { return o->transform().anchoredPosition().y; };
                     },
                     0.25f, 0.0f});
    cases.push_back({"LeftArrowEffect swing",
                     [](GameObject* o) {
                         auto* e = Add<LeftArrowEffect>(o);
                         e->delayTime = 0;
                         e->Xpos = 60;
                         return [o] { return o->transform().anchoredPosition().x; };
                     },
                     0.3f, 0.0f});
    cases.push_back({"WhipeEffect wipe",
                     [](GameObject* o) {
                         auto* e = Add<WhipeEffect>(o);
                         e->delay = 0;
                         e->endPos = {300, 0};
                         return [o] { return o->transform().anchoredPosition().x; };
                     },
                     0.5f, 0.0f});
    cases.push_back({"PressEffect squash",
                     [scale](GameObject* o) {
                         // Played directly instead of through a pointer press, so the case needs
                         // no canvas or input.
                         Add<PressEffect>(o)->PlayPressEffect();
                         return scale(o);
                     },
                     0.15f, 1.0f});
    cases.push_back({"ScaleOnClick bounce",
                     [scale](GameObject* o) {
                         Add<ScaleOnClick>(o)->OnClick();
                         return scale(o);
                     },
                     0.05f, 1.0f});
    cases.push_back({"PopIn bounce, at full size at once",
                     [scale](GameObject* o) {
                         // Enabling is what starts the pop-in, so the object is switched off while
                         // the component is added and on again afterwards. The reading comes after
                         // the single frame that Play always runs.
                         o->SetActive(false);
                         Add<PopIn>(o);
                         o->SetActive(true);
                         return scale(o);
                     },
                     0.0f, 1.0f});
    cases.push_back({"CoustomScaleEffect pop-in, at full size at once",
                     [scale](GameObject* o) {
                         o->SetActive(false);
                         auto* e = Add<CoustomScaleEffect>(o);
                         // Set while the object is inactive, so the flags hold by the time
                         // SetActive(true) starts the effect.
                         e->isScaleUpAndDownOnToggle = true;
                         e->canPlaySound = false;
                         o->SetActive(true);
                         return scale(o);
                     },
                     0.1f, 1.0f});
    cases.push_back({"FadeOutFadeInEffect fade in, done in a frame",
                     [](GameObject* o) {
                         auto* image = Add<Image>(o);
                         image->color({1, 1, 1, 0});
                         auto* e = Add<FadeOutFadeInEffect>(o);
                         e->maxAlpha = 1.0f;
                         return [image] { return image->color().a; };
                     },
                     0.02f, 1.0f,
                     [](GameObject* o) { o->GetComponent<FadeOutFadeInEffect>()->ColorUp(); }});
    cases.push_back(
        {"FadeOutFadeInTextEffect fade out, done in a frame",
         [](GameObject* o) {
             // Fully opaque at the start: under reduced motion one step takes it to 0, while the
             // ordinary fade has barely left 1 after 0.02 s.
             auto* text = Add<Text>(o);
             text->color({1, 1, 1, 1});
             Add<FadeOutFadeInTextEffect>(o);
             return [text] { return text->color().a; };
         },
         0.02f, 0.0f,
         [](GameObject* o) { o->GetComponent<FadeOutFadeInTextEffect>()->ColorDown(); }});
    cases.push_back(
        {"FadeEffectForSelfPlusChild fade out, done in a frame",
         [](GameObject* o) {
             Add<Image>(o);
             auto* e = Add<FadeEffectForSelfPlusChild>(o);
             // Reads the effect's own alpha, not the image's colour.
             return [e] { return e->currentAlpha(); };
         },
         0.02f, 0.0f,
         [](GameObject* o) { o->GetComponent<FadeEffectForSelfPlusChild>()->ColorDown(); }});
    cases.push_back(
        {"ImageSingleFadeInOutEffect badge pulse, steady",
         [](GameObject* o) {
             // Here still means a steady 0.9, not the alpha the image started with. Without
             // reduced motion the alpha climbs by 0.01 a frame and is only near 0.6 after one
             // second, well clear of 0.9. A much longer time could land on the top of the pulse.
             auto* image = Add<Image>(o);
             Add<ImageSingleFadeInOutEffect>(o);
             return [image] { return image->color().a; };
         },
         1.0f, 0.9f,
         [](GameObject* o) { o->GetComponent<ImageSingleFadeInOutEffect>()->Play_Effect(true); }});
    return cases;
}

class ReducedMotionTest : public EngineFixture {
protected:
    float Play(const MotionCase& c) {
        std::function<float()> read;
        GameObject* o = nullptr;
        Build([&] {
            o = GameObject::Create("Effect");
            read = c.start(o);
        });
        if (c.act) c.act(o);
        // One frame always runs, even for a case of 0 seconds, so that the object gets its first
        // update before the reading.
        Frames(1);
        Seconds(c.seconds);
        return read();
    }
};

}  // namespace

TEST_F(ReducedMotionTest, EveryEffectStopsOrEndsAtOnceUnderReducedMotionAndMovesWithout) {
    for (const MotionCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The setting is in place before Play builds the object, because some effects start, or
        // even finish, while they wake.
        Settings::isReducedMotion(true);
        EXPECT_NEAR(Play(c), c.still, 1e-3f) << "moved under reduced motion";
        Engine::Reset();
        Settings::isReducedMotion(false);
        // The control run: a case whose reading would be the same with motion allowed proves
        // nothing about reduced motion, so it fails here.
        EXPECT_GT(std::abs(Play(c) - c.still), 1e-3f) << "the case does not show the motion";
        Engine::Reset();
    }
}

TEST_F(ReducedMotionTest, FirstRunFollowsTheSystemUntilThePlayerChooses) {
    EXPECT_FALSE(Settings::isReducedMotion()) << "no system preference reads off";
    SystemPreferences::ReducedMotionQuery([] { return true; });
    EXPECT_TRUE(Settings::isReducedMotion());
    // The system's answer is only passed on. Were it stored, it would look like the player's own
    // choice and later changes to the system setting would be ignored.
    EXPECT_FALSE(prefs().HasKey("ReducedMotion")) << "the system's answer is not stored";
    Settings::isReducedMotion(false);
    EXPECT_FALSE(Settings::isReducedMotion()) << "the player's choice wins";
    SystemPreferences::ReducedMotionQuery(nullptr);
    // Without a query there is no answer at all, which is kept apart from an answer of false.
    EXPECT_FALSE(SystemPreferences::PrefersReducedMotion().has_value());
}

TEST_F(ReducedMotionTest, DurationsAndFadeStepsBecomeInstant) {
    EXPECT_FLOAT_EQ(Motion::Duration(0.4f), 0.4f);
    EXPECT_FLOAT_EQ(Motion::FadeStep(0.005f), 0.005f);
    Settings::isReducedMotion(true);
    EXPECT_FLOAT_EQ(Motion::Duration(0.4f), 0.0f);
    // A step of 1 spans the whole alpha range, so a fade reaches its end in a single write.
    EXPECT_FLOAT_EQ(Motion::FadeStep(0.005f), 1.0f);
}

class ReducedMotionWheelTest : public RewardsFixture {};

TEST_F(ReducedMotionWheelTest, TheWheelStillTurnsAndStopsOnItsPrize) {
    Settings::isReducedMotion(true);
    Open("Spin");
    auto* wheel = FindPath("Canvas/Wheel")->GetComponent<SpinWheel>();
    Click("Canvas/SpinButton");
    ASSERT_TRUE(wheel->spinning);
    // The prize is fixed when the spin starts. It is read now so that the final angle can be
    // compared with the sector chosen at the outset.
    const int sector = wheel->itemNumber;
    float turned = 0, last = FindPath("Canvas/Wheel")->transform().localEulerAngles().z;
    for (int f = 0; wheel->spinning && f < 400; ++f) {
        Frames(1);
        const float now = FindPath("Canvas/Wheel")->transform().localEulerAngles().z;
        // The angle wraps at 360, and std::remainder folds each change into -180 to 180: a turn
        // from 359 to 2 counts as 3 degrees, not 357. This holds while the wheel turns less than
        // half a circle in a frame.
        turned += std::abs(std::remainder(now - last, 360.0f));
        last = now;
    }
    EXPECT_FALSE(wheel->spinning);
    EXPECT_GT(turned, 360.0f) << "the wheel turns at least once";
    // Each sector is 45 degrees wide, so sector 3 should stop at 135. The remainder treats angles
    // a full turn apart as equal: -225 gives -360, which folds to 0.
    EXPECT_NEAR(std::remainder(last - 45.0f * sector, 360.0f), 0.0f, 0.01f);
}
