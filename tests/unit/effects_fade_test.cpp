/*
 * Pins the frame by frame behaviour of three alpha fades: one for a single image, one for an
 * object with its children and one for text. A fade writes its first step inside the call that
 * starts it and then one step a frame, so the expected frame counts follow from the step size and
 * the starting alpha. MakeImageFade builds the image case and hooks the completion callbacks to
 * the fixture's counters, and FramesUntil turns waiting for them into a number of frames. The
 * child and text cases build their own objects.
 */
#include "effects/FadeEffectForSelfPlusChild.h"
#include "effects/FadeOutFadeInEffect.h"
#include "effects/FadeOutFadeInTextEffect.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"

namespace {

// A faded image on an object with a button, as the panels that fade carry it.
struct ImageFade {
    GameObject* object = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    FadeOutFadeInEffect* fade = nullptr;
};

class FadeEffectTest : public EngineFixture {
protected:
    // `author` sets the effect's fields before it wakes.
    ImageFade MakeImageFade(float alpha,
                            const std::function<void(FadeOutFadeInEffect&)>& author = {}) {
        ImageFade f;
        Build([&] {
            f.object = GameObject::Create("Glow");
            f.image = f.object->AddComponent<Image>();
            f.image->color({1, 0, 0, alpha});
            f.button = f.object->AddComponent<Button>();
            f.fade = f.object->AddComponent<FadeOutFadeInEffect>();
            if (author) author(*f.fade);
            // The callbacks are set before the object wakes, because an automatic fade starts on
            // enabling and may complete soon after. f is captured by value, with its pointers
            // already filled in, since the local is gone by the time a callback runs.
            f.fade->CallOnColorUpComplete = [this, f] {
                ++ups;
                // The alpha is recorded inside the callback because an automatic fade out starts
                // lowering it straight afterwards.
                alphaAtUp = f.image->color().a;
            };
            f.fade->CallOnColorDownComplete = [this] { ++downs; };
        });
        return f;
    }
    int ups = 0, downs = 0;
    // Tests `done` before each frame, so a condition that already holds gives 0. A fade that never
    // ends gives `limit`, which fails the caller's check on the count instead of hanging the run.
    float alphaAtUp = 0;
    // Frames until `done` holds (at most `limit`); the number run.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(FadeEffectTest, ImageFadeInTakes181FramesAndEndsJustAboveTheLimit) {
    ImageFade f = MakeImageFade(0.0f);
    f.fade->ColorUp();
    f.fade->ColorUp();                            // ignored while the first runs
    EXPECT_FLOAT_EQ(f.image->color().a, 0.005f);  // the first step is written at once
    // 0.905 is 181 steps of 0.005. ColorUp writes the first and 180 frames write the rest, and the
    // callback comes in the frame after that: 181 frames.
    EXPECT_EQ(FramesUntil([&] { return ups > 0; }), 181);
    EXPECT_EQ(ups, 1);
    EXPECT_NEAR(f.image->color().a, 0.905f, 1e-4f);
    EXPECT_FLOAT_EQ(f.image->color().r, 1.0f);  // the image's own colour, not the green
    EXPECT_FALSE(f.fade->isCorotineRunning);
    EXPECT_TRUE(f.button->interactable());
}

TEST_F(FadeEffectTest, ImageFadeOutLocksTheButtonAtOnceAndLeavesItLocked) {
    ImageFade f = MakeImageFade(1.0f);
    f.fade->ColorDown();
    EXPECT_FALSE(f.button->interactable());
    EXPECT_EQ(FramesUntil([&] { return downs > 0; }), 201);
    EXPECT_LE(f.image->color().a, 0.0f);
    Frames(10);
    EXPECT_FALSE(f.button->interactable());
    // The fade out leaves the button locked however long it has been over; only a completed fade
    // in unlocks it.
    f.fade->ColorUp();
    FramesUntil([&] { return ups > 0; });
    EXPECT_TRUE(f.button->interactable());
}

// A limit at or above full opacity: the colour stops at 1, so the fade ends there instead of
// running for ever and leaving the button locked.
TEST_F(FadeEffectTest, ImageFadeWithALimitOfOneOrMoreEndsAtFullOpacity) {
    for (float limit : {1.0f, 1.5f}) {
        SCOPED_TRACE(limit);
        // Both limits run in one test on the same fixture, so the counters must start from zero
        // for the second pass.
        ups = downs = 0;
        ImageFade f = MakeImageFade(0.5f, [&](FadeOutFadeInEffect& e) { e.maxAlpha = limit; });
        f.fade->ColorDown();
        Frames(3);
        f.fade->ColorUp();  // still fading out: ignored
        FramesUntil([&] { return downs > 0; });
        f.fade->ColorUp();
        // From 0 to 1 takes about 200 steps of 0.005. A fade that never ended would return
        // FramesUntil's own limit of 2000 and fail here.
        EXPECT_LT(FramesUntil([&] { return ups > 0; }), 300);
        EXPECT_FLOAT_EQ(f.image->color().a, 1.0f);
        EXPECT_TRUE(f.button->interactable());
        f.object->SetActive(false);
    }
}

TEST_F(FadeEffectTest, ImageFadeOnAnInactiveObjectWaitsTwoSeconds) {
    ImageFade f = MakeImageFade(0.0f);
    f.object->SetActive(false);
    f.fade->ColorUp();
    Frames(1);
    EXPECT_FLOAT_EQ(f.image->color().a, 0.0f);
    f.object->SetActive(true);
    // The wait counts from the ColorUp call, not from the moment the object is shown: one frame
    // and 1.9 s are still short of two seconds, and the next 0.2 s pass them.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(f.image->color().a, 0.0f);
    Seconds(0.2f);
    EXPECT_GT(f.image->color().a, 0.0f);
}

TEST_F(FadeEffectTest, ImageFadeStillInactiveAfterTwoSecondsStartsNothing) {
    ImageFade f = MakeImageFade(0.0f);
    f.object->SetActive(false);
    f.fade->ColorUp();
    Seconds(2.5f);
    // The two seconds ran out while the object was inactive, so the request is dropped and showing
    // the object later does not revive it.
    f.object->SetActive(true);
    Frames(5);
    EXPECT_FLOAT_EQ(f.image->color().a, 0.0f);
}

TEST_F(FadeEffectTest, AutomaticFadeOutFallsStraightAfterTheFadeIn) {
    ImageFade f = MakeImageFade(0.0f, [](FadeOutFadeInEffect& e) { e.isAutoFadeOut = true; });
    f.fade->ColorUp();
    FramesUntil([&] { return ups > 0; });
    EXPECT_NEAR(alphaAtUp, 0.905f, 1e-4f);
    EXPECT_EQ(downs, 0);
    // The fall starts from 0.905, again 181 steps of 0.005. The margin of one frame allows for
    // rounding in the repeated subtraction.
    EXPECT_NEAR(FramesUntil([&] { return downs > 0; }), 181, 1);
    EXPECT_LE(f.image->color().a, 0.0f);
}

TEST_F(FadeEffectTest, AutomaticImageFadeRestartsFromNothingWhenShownAgain) {
    ImageFade f =
        MakeImageFade(1.0f, [](FadeOutFadeInEffect& e) { e.isSIsAudtoFadeInFadeOut = true; });
    // Enabled at alpha 1: the fade in completes in its first frame.
    Frames(2);
    EXPECT_EQ(ups, 1);
    f.fade->ColorDown();
    // Fifty frames leave the fade out part way down, so the object is hidden with a fade still
    // running.
    Frames(50);
    f.object->SetActive(false);
    EXPECT_FLOAT_EQ(f.image->color().a, 0.0f);  // restored with alpha 0
    EXPECT_FALSE(f.fade->isCorotineRunning);
    f.object->SetActive(true);
    // Enabling starts the automatic fade in again, and its first step is written before SetActive
    // returns.
    EXPECT_FLOAT_EQ(f.image->color().a, 0.005f);
    EXPECT_FLOAT_EQ(f.image->color().r, 1.0f);
}

TEST_F(FadeEffectTest, ImageGlowHoldsOneFrameAtTheTopAndRisesAgain) {
    ImageFade f = MakeImageFade(0.0f, [](FadeOutFadeInEffect& e) {
        e.continueGlowing = true;
        // Multiples of 0.25 are exact in binary floating point, so the whole list of alphas can be
        // compared for equality. ColorUp itself writes 0.25, which is why the list begins at 0.5.
        e.IncreseSpeed = 0.25f;
    });
    f.fade->ColorUp();
    std::vector<float> alphas;
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        alphas.push_back(f.image->color().a);
    }
    // Fade in 0.25 .. 1.0, then the glow: hold one frame, fall to 0, rise again.
    const std::vector<float> expected{0.5f, 0.75f, 1.0f, 1.0f,  0.75f, 0.5f, 0.25f,
                                      0.0f, 0.25f, 0.5f, 0.75f, 1.0f,  1.0f, 0.75f};
    EXPECT_EQ(alphas, expected);
    // The glow stands at 0.75 here. The image was authored with alpha 0, so going back to its
    // colour first gives 0, whereas a plain step down from the glow would show 0.5.
    f.fade->ColorDown();  // stops the glow: back to the image's colour, then down
    EXPECT_FLOAT_EQ(f.image->color().a, 0.0f);
}

TEST_F(FadeEffectTest, SelfPlusChildFadesEveryImageAndLabelTogether) {
    GameObject* root = nullptr;
    Image *own = nullptr, *child = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
    FadeEffectForSelfPlusChild* fade = nullptr;
    Build([&] {
        root = GameObject::Create("Card");
        own = root->AddComponent<Image>();
        own->color({0.2f, 0.4f, 0.6f, 1});
        button = root->AddComponent<Button>();
        GameObject* c = GameObject::Create("Icon", root);
        child = c->AddComponent<Image>();
        child->color({1, 0, 0, 1});
        c->SetActive(false);  // inactive targets fade too
        label = GameObject::Create("Label", root)->AddComponent<Text>();
        label->color({0, 0, 0, 1});
        fade = root->AddComponent<FadeEffectForSelfPlusChild>();
    });
    // Its own alpha starts at 1, above the limit: a fade in completes at once, unchanged.
    fade->ColorUp();
    Frames(2);
    EXPECT_FALSE(fade->isCorotineRunning);
    EXPECT_FLOAT_EQ(own->color().r, 0.2f);

    // The first step, 1 - 0.005 = 0.995, reaches the image, the inactive child and the label
    // within the call, so the loop can check them without running a frame.
    fade->ColorDown();
    EXPECT_FALSE(button->interactable());
    for (Graphic* g : std::initializer_list<Graphic*>{own, child, label}) {
        EXPECT_EQ(g->color().r, 1.0f);  // white without blendColor
        EXPECT_FLOAT_EQ(g->color().a, 0.995f);
    }
    int frames = 0;
    while (fade->isCorotineRunning && frames < 1000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 201);
    EXPECT_LE(label->color().a, 0.0f);

    // Each target gets back its own authored colour, not a shared one: red 0.2 on the card, full
    // alpha on the child and blue 0 on the label that the fade had turned white.
    fade->MakeColorDefult();
    EXPECT_FLOAT_EQ(own->color().r, 0.2f);
    EXPECT_FLOAT_EQ(child->color().a, 1.0f);
    EXPECT_FLOAT_EQ(label->color().b, 0.0f);
}

TEST_F(FadeEffectTest, SelfPlusChildGlowHoldsOneSecondAtTheTop) {
    Image* image = nullptr;
    FadeEffectForSelfPlusChild* fade = nullptr;
    Build([&] {
        GameObject* o = GameObject::Create("Card");
        image = o->AddComponent<Image>();
        fade = o->AddComponent<FadeEffectForSelfPlusChild>();
        fade->continueGlowing = true;
        fade->IncreseSpeed = 0.5f;
    });
    fade->ColorUp();  // completes at once and starts the glow, already at the top: the hold
    // The hold is measured from here until the alpha first drops below 1. The margin of 1.5 / 60 s
    // is one and a half frames at 60 frames a second.
    const double start = Time::time();
    FramesUntil([&] { return fade->currentAlpha() < 1.0f; });
    EXPECT_NEAR(Time::time() - start, 1.0, 1.5 / 60);
}

TEST_F(FadeEffectTest, TextFadeStartsBesideARunningOneAndHidesWhenDisabled) {
    GameObject* o = nullptr;
    Text* label = nullptr;
    FadeOutFadeInTextEffect* fade = nullptr;
    // Hides the fixture's member of the same name; the callback below counts in this local one.
    int downs = 0;
    Build([&] {
        o = GameObject::Create("Hint");
        label = o->AddComponent<Text>();
        label->color({0, 0, 1, 0});
        fade = o->AddComponent<FadeOutFadeInTextEffect>();
        fade->isAudtoFadeInFadeOut = true;
        fade->IncreseSpeed = 0.1f;
    });
    fade->CallOnColorDownComplete = [&] { ++downs; };
    EXPECT_FLOAT_EQ(label->color().a, 0.1f);  // the automatic fade in
    fade->ColorUp();                          // a second one beside it
    EXPECT_FLOAT_EQ(label->color().a, 0.2f);
    // Two fades now run side by side and each adds 0.1 a frame, so one frame lifts the alpha from
    // 0.2 to 0.4.
    Frames(1);
    EXPECT_FLOAT_EQ(label->color().a, 0.4f);
    Frames(10);
    EXPECT_GT(label->color().a, 0.9f);
    EXPECT_FLOAT_EQ(label->color().b, 1.0f);

    fade->ColorDown();
    Frames(20);
    EXPECT_EQ(downs, 1);
    EXPECT_LE(label->color().a, 0.0f);

    fade->ColorUp();
    Frames(3);
    // Disabled part way up, the label must end at alpha 0 and not at the value the fade had
    // reached.
    o->SetActive(false);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);
}
