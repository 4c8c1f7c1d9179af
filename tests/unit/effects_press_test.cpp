/*
 * Drives PressEffect through simulated pointer input and checks the scale it leaves on a card.
 * MakeCard builds the canvas and the card, and Pointer places the pointer and runs a frame so that
 * the event is delivered. The effect listens through an EventTrigger with entries for down, exit
 * and up. A finished tween leaves z at 0, while an untouched card keeps a z scale of 1, so the
 * expected z also tells whether the effect ever ran.
 */
#include <glm/gtc/epsilon.hpp>

#include "effects/PressEffect.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"

namespace {

constexpr glm::vec2 kOn{270, 480};  // the card's centre
constexpr glm::vec2 kOff{20, 20};   // empty screen

bool ScaleIs(const GameObject* o, glm::vec3 s) {
    // Compares each axis within 1e-5, so a tween must have reached its end value to match.
    return glm::all(glm::epsilonEqual(o->transform().localScale(), s, 1e-5f));
}

class PressEffectTest : public EngineFixture {
protected:
    // A card in the middle of the screen; `before` runs on it before the effect is added.
    GameObject* MakeCard(const std::function<void(GameObject*)>& before = {}, bool settle = true) {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* card = GameObject::Create("Card", canvas);
        card->transform().SetRect({0.5f, 0.5f}, {0, 0}, {200, 120});
        card->AddComponent<Image>();
        if (before) before(card);
        auto* press = card->AddComponent<PressEffect>();
        press->minScale = {0.8f, 0.7f};
        press->maxScale = {1.0f, 1.0f};
        // The first frame runs Start. Passing false for `settle` lets a test press the card in
        // that same frame.
        if (settle) Frames(1);  // Start
        return card;
    }
    void Pointer(glm::vec2 at, bool held) {
        Input::SetPointer(at, held);
        Frames(1);
    }
};

}  // namespace

TEST_F(PressEffectTest, WiresDownExitAndUpInThatOrder) {
    GameObject* card = MakeCard();
    auto triggers = card->GetComponents<EventTrigger>();
    ASSERT_EQ(triggers.size(), 1u);
    const auto& entries = triggers[0]->triggers;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].eventID, EventTrigger::Type::PointerDown);
    EXPECT_EQ(entries[1].eventID, EventTrigger::Type::PointerExit);
    EXPECT_EQ(entries[2].eventID, EventTrigger::Type::PointerUp);
}

TEST_F(PressEffectTest, PressSquashesAndReleaseRestores) {
    GameObject* card = MakeCard();
    Pointer(kOn, true);
    // 0.35 s outlasts the tween, so the check sees its end value and not a point on the way.
    Seconds(0.35f);
    EXPECT_TRUE(ScaleIs(card, {0.8f, 0.7f, 0.0f}));
    Pointer(kOn, false);
    Seconds(0.35f);
    EXPECT_TRUE(ScaleIs(card, {1.0f, 1.0f, 0.0f}));
}

TEST_F(PressEffectTest, APressInTheCardsFirstFrameSquashesIt) {
    GameObject* card = MakeCard({}, false);
    Pointer(kOn, true);
    Seconds(0.35f);
    EXPECT_TRUE(ScaleIs(card, {0.8f, 0.7f, 0.0f}));
}

TEST_F(PressEffectTest, DraggingOffRestoresAndTheLaterReleaseRunsTheReleaseAgain) {
    GameObject* card = MakeCard();
    Pointer(kOn, true);
    Seconds(0.35f);
    Pointer(kOff, true);  // pointer exit
    EXPECT_TRUE(Tweens::IsTweening(card));
    Seconds(0.35f);
    EXPECT_TRUE(ScaleIs(card, {1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(Tweens::IsTweening(card));

    Pointer(kOff, false);  // pointer up, delivered to the card that was pressed
    // The card is already back at full size, so its scale could not show that the release ran a
    // second time; only the running tween does.
    EXPECT_TRUE(Tweens::IsTweening(card));
    Seconds(0.35f);
    EXPECT_TRUE(ScaleIs(card, {1.0f, 1.0f, 0.0f}));
}

TEST_F(PressEffectTest, AnElementWithItsOwnTriggerGetsNoPressEffect) {
    int clicks = 0;
    GameObject* card = MakeCard([&](GameObject* c) {
        auto* own = c->AddComponent<EventTrigger>();
        // This trigger is on the card before PressEffect is added. The effect then adds neither a
        // second trigger nor entries to this one, and the element's own click still has to work.
        own->Add(EventTrigger::Type::PointerClick).callback.AddListener([&](PointerEvent&) {
            ++clicks;
        });
    });
    auto triggers = card->GetComponents<EventTrigger>();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->triggers.size(), 1u);
    Pointer(kOn, true);
    Seconds(0.35f);
    EXPECT_TRUE(ScaleIs(card, {1.0f, 1.0f, 1.0f}));
    Pointer(kOn, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Tweens::IsTweening(card));
}

TEST_F(PressEffectTest, ATriggerThatOutlivesTheEffectDoesNothing) {
    GameObject* card = MakeCard();
    // Only the effect is destroyed, not the EventTrigger it listened through. The frame after it
    // lets the removal take place before the pointer goes down.
    Destroy(card->GetComponent<PressEffect>());
    Frames(1);
    Pointer(kOn, true);
    Pointer(kOn, false);
    EXPECT_FALSE(Tweens::IsTweening(card));
    EXPECT_TRUE(ScaleIs(card, {1.0f, 1.0f, 1.0f}));
}
