/*
 * Checks the repeating fade of a single image, which rises to about 0.9, falls back to 0 and
 * starts over until it is stopped or its object is disabled. SetUp leaves a badge that is awake
 * with nothing playing, and each test changes fields on it before calling Play_Effect or switching
 * the object. AlphasOver samples the image frame by frame, and World's routine count shows whether
 * a fade is still alive.
 */
#include <vector>

#include "effects/ImageSingleFadeInOutEffect.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"

namespace {

class ImageFadeTest : public EngineFixture {
protected:
    // A badge with a reddish image and the effect, awake and past its first frame.
    void SetUp() override {
        EngineFixture::SetUp();
        badge = GameObject::Create("Badge");
        image = badge->AddComponent<Image>();
        image->color({0.8f, 0.2f, 0.4f, 0.7f});
        fade = badge->AddComponent<ImageSingleFadeInOutEffect>();
        Frames(1);
    }
    // The alpha the image shows after each of the next n frames.
    std::vector<float> AlphasOver(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            // The alpha is read before the frame runs, so entry 0 is what the image already shows
            // at the call. On return the image shows the value that would come after the last
            // entry.
            out.push_back(image->color().a);
            Frames(1);
        }
        return out;
    }
    GameObject* badge = nullptr;
    Image* image = nullptr;
    ImageSingleFadeInOutEffect* fade = nullptr;
};

}  // namespace

TEST_F(ImageFadeTest, TakesTheImageOnItsObjectWhenNoneIsSet) {
    EXPECT_EQ(fade->image, image);
    EXPECT_FLOAT_EQ(fade->speed, 0.01f);
    EXPECT_FALSE(fade->isOnEnable);
    EXPECT_FALSE(fade->isInfinitePlay);
    EXPECT_TRUE(fade->ObjetVisiBlityOnEnd);
}

TEST_F(ImageFadeTest, OneCycleIs91FramesInAnd91OutAndTouchesOnlyTheAlpha) {
    fade->Play_Effect(true);
    // The first step is written before Play_Effect returns.
    EXPECT_FLOAT_EQ(image->color().a, 0.01f);
    // Entry k holds step k + 1 of 0.01, so entry 90 is 0.91. Entry 89 falls just short of 0.9
    // through rounding, which is why the rise needs a 91st step. The fall takes 91 more, 182 in
    // all.
    const std::vector<float> alphas = AlphasOver(182);
    EXPECT_NEAR(alphas[90], 0.91f, 1e-4f);  // the top, 91st frame
    EXPECT_LT(alphas[89], 0.9f);
    EXPECT_NEAR(alphas[181], 0.0f, 1e-4f);  // the end of the fade out
    EXPECT_GT(alphas[180], 0.01f);
    // The next cycle starts again from the bottom.
    EXPECT_NEAR(image->color().a, 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color().r, 0.8f);
    EXPECT_FLOAT_EQ(image->color().g, 0.2f);
    EXPECT_FLOAT_EQ(image->color().b, 0.4f);
}

TEST_F(ImageFadeTest, WithoutRepeatTheRoutineEndsAtOnceAndLeavesTheImage) {
    badge->SetActive(false);
    fade->ObjetVisiBlityOnEnd = true;
    badge->SetActive(true);
    fade->Play_Effect(false);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 0.7f);
    Frames(1);
    EXPECT_EQ(World::Get().routineCount(), 0u);
    EXPECT_FLOAT_EQ(image->color().a, 0.7f);
}

TEST_F(ImageFadeTest, EnablingWithIsOnEnableButNoRepeatOnlyAppliesTheEndState) {
    fade->isOnEnable = true;
    fade->ObjetVisiBlityOnEnd = false;
    badge->SetActive(false);
    badge->SetActive(true);
    // SetActive(true) started the routine, which had nothing to repeat and so applied its end
    // state at once: the badge is hidden again before the call returns.
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 0.7f);
}

TEST_F(ImageFadeTest, StopInTheFadeInFinishesTheCycleBeforeTheEndState) {
    fade->ObjetVisiBlityOnEnd = false;
    fade->Play_Effect(true);
    Frames(20);
    fade->Stop_Effect();
    float highest = 0.0f;
    int frames = 0;
    while (badge->activeSelf() && frames < 400) {
        highest = std::max(highest, image->color().a);
        Frames(1);
        ++frames;
    }
    EXPECT_GE(highest, 0.9f);
    EXPECT_LE(image->color().a, 0.01f);
    // Stopping does not shorten the cycle: 20 of its 182 frames had run, so 162 remain before the
    // badge is hidden.
    EXPECT_EQ(frames, 182 - 20);
    // With ObjetVisiBlityOnEnd off the whole element is hidden after its last cycle.
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(ImageFadeTest, ALargeStepWritesItsFewValues) {
    // With a step of 0.5 the rise passes its limit at 1.0 and the fall ends at 0. Halves are
    // exact, so the values can be compared for equality.
    fade->speed = 0.5f;
    fade->Play_Effect(true);
    const std::vector<float> alphas = AlphasOver(4);
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
}

TEST_F(ImageFadeTest, EachPlayAddsARoutineAndDisablingEndsThemAll) {
    fade->Play_Effect(true);
    fade->Play_Effect(true);
    EXPECT_EQ(World::Get().routineCount(), 2u);
    badge->SetActive(false);
    Frames(1);
    EXPECT_EQ(World::Get().routineCount(), 0u);
}
