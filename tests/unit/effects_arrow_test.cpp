/*
 * Checks how the arrow and wipe tweens move an element over simulated time, and how
 * AnimationEvents relays an index to its listener lists. Make builds one UI element carrying the
 * effect, with its fields authored before it wakes. The tests then step the clock with Frames or
 * Seconds and compare the anchored position or scale with the expected point of the motion. The
 * times add up within a test, so changing one step shifts every later check in it.
 */
#include "effects/AnimationEvents.h"
#include "effects/ArrowEffect.h"
#include "effects/DownArrowEffect.h"
#include "effects/LeftArrowEffect.h"
#include "effects/WhipeEffect.h"
#include "platform/engine/Tween.h"
#include "support/EngineFixture.h"

namespace {

class ArrowEffectTest : public EngineFixture {
protected:
    // A UI element at anchored (0, 0) carrying T, set up by `author` before it wakes.
    template <class T>
    T* Make(const std::function<void(T&)>& author = {}) {
        // The author callback runs inside Build, so fields such as autoPlayEffect already have
        // their values when the component wakes. Setting them on the returned pointer would come
        // after that.
        return Build([&] {
            GameObject* o = GameObject::Create("Arrow");
            o->transform().SetRect({0.5f, 0.5f}, {0, 0}, {60, 60});
            T* c = o->AddComponent<T>();
            if (author) author(*c);
            return c;
        });
    }
    static glm::vec2 At(Component* c) { return c->transform().anchoredPosition(); }
};

}  // namespace

TEST_F(ArrowEffectTest, LeftArrowSwingsAfterItsDelay) {
    auto* arrow = Make<LeftArrowEffect>();
    arrow->transform().anchoredPosition({-1.0f, 0.0f});
    Seconds(0.24f);
    EXPECT_FLOAT_EQ(At(arrow).x, -1.0f);
    // The clock now stands at 0.5 s: about 0.25 s of delay, then half of a 0.5 s leg from -1 to
    // 0.2. Only a range is checked, so the easing may bend the path.
    Seconds(0.26f);  // half way out
    EXPECT_GT(At(arrow).x, -1.0f);
    EXPECT_LT(At(arrow).x, 0.2f);
    Seconds(0.25f);  // out at 0.2
    EXPECT_NEAR(At(arrow).x, 0.2f, 0.02f);
    Seconds(0.5f);  // and back
    EXPECT_NEAR(At(arrow).x, -1.0f, 0.02f);
}

TEST_F(ArrowEffectTest, DownArrowPlaysOnceAutomaticallyAndPausesWhereItIs) {
    auto* arrow = Make<DownArrowEffect>([](DownArrowEffect& a) {
        a.autoPlayEffect = true;
        a.yPosition = 30.0f;
    });
    Frames(1);
    const TweenId automatic = arrow->tweenId();
    ASSERT_TRUE(Tweens::IsActive(automatic));
    arrow->PlayEffect();  // the automatic bob already runs: nothing more
    EXPECT_EQ(arrow->tweenId(), automatic);
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    Seconds(0.25f);
    arrow->PauseTween();
    const float paused = At(arrow).y;
    EXPECT_NEAR(paused, 15.0f, 2.5f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(At(arrow).y, paused);
    arrow->ResumeTween();
    Seconds(0.25f);
    EXPECT_NEAR(At(arrow).y, 30.0f, 2.5f);
}

TEST_F(ArrowEffectTest, DownArrowWithoutAutoPlayWaitsForPlayEffect) {
    auto* arrow = Make<DownArrowEffect>([](DownArrowEffect& a) { a.yPosition = -20.0f; });
    Frames(1);
    arrow->PauseTween();  // nothing started: nothing happens
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    arrow->PlayEffect();
    arrow->PlayEffect();  // each call adds one
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Seconds(0.5f);
    EXPECT_NEAR(At(arrow).y, -20.0f, 1.0f);
}

TEST_F(ArrowEffectTest, ArrowPulsesTowardsOneAndItsHeight) {
    auto* arrow = Make<ArrowEffect>();
    Frames(1);
    // The pulse scales y towards the element's world height, so that height is read here as the
    // expected value.
    const float y = arrow->transform().position().y;
    Seconds(0.4f);
    const glm::vec3 s = arrow->transform().localScale();
    EXPECT_NEAR(s.x, 1.0f, 0.02f);
    EXPECT_NEAR(s.y, y, 0.05f);
    EXPECT_NEAR(s.z, 0.0f, 0.05f);
}

TEST_F(ArrowEffectTest, WipeSweepsOncePerSecondAfterTwoSeconds) {
    auto* wipe = Make<WhipeEffect>([](WhipeEffect& w) { w.endPos = {200.0f, 99.0f}; });
    wipe->transform().anchoredPosition({-200.0f, 5.0f});
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(At(wipe).x, -200.0f);
    // 1.9 + 0.6 = 2.5 s, which is the two second delay plus half of a one second sweep from -200
    // to 200, hence x near 0.
    Seconds(0.6f);  // half way through the first sweep
    EXPECT_NEAR(At(wipe).x, 0.0f, 10.0f);
    Seconds(1.0f);  // half way through the second: it jumped back and ran again
    EXPECT_NEAR(At(wipe).x, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(At(wipe).y, 5.0f);  // only x moves
}

TEST_F(ArrowEffectTest, AnimationEventsCallTheirListsAndRefuseOtherIndices) {
    auto* relay = Make<AnimationEvents>();
    int calls[3] = {};
    relay->Event.resize(3);
    for (int i = 0; i < 3; ++i) relay->Event[i].AddListener([&calls, i] { ++calls[i]; });
    relay->Send_Event(1);
    // The weights 1, 10 and 100 show in one number which list ran: a single call of list 1 gives
    // 10.
    EXPECT_EQ(calls[0] + calls[1] * 10 + calls[2] * 100, 10);
    for (int bad : {3, -1}) relay->Send_Event(bad);
    EXPECT_EQ(log.Count("animation sent wrong index"), 2);
    EXPECT_EQ(calls[0] + calls[1] + calls[2], 1);
}
