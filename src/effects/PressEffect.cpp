/*
 * Hooks the pointer events on waking and turns each into one scale tween: down leads to minScale,
 * exit and up to maxScale. Reduced motion is asked at each event, so the hooks stay in place
 * whatever the setting is.
 */
#include "effects/PressEffect.h"

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"

namespace {
constexpr float kPressTime = 0.3f;
}  // namespace

void PressEffect::PlayPressEffect() {
    if (Motion::Reduced()) return;
    Tweens::Scale(transform(), {minScale.x, minScale.y, 0.0f}, kPressTime).SetEase(Ease::OutBack);
}

void PressEffect::PlayUnPressEffect() {
    if (Motion::Reduced()) return;
    Tweens::Scale(transform(), {maxScale.x, maxScale.y, 0.0f}, kPressTime).SetEase(Ease::OutBack);
}

void PressEffect::Awake() {
    // Leaving here adds no hooks, so the two play methods then run only when other code calls
    // them.
    if (gameObject()->GetComponent<EventTrigger>()) return;
    auto* trigger = gameObject()->AddComponent<EventTrigger>();
    // The trigger may outlive this component; then its entries do nothing.
    Ref<PressEffect> self(this);
    auto press = [self](PointerEvent&) {
        if (self) self->PlayPressEffect();
    };
    auto release = [self](PointerEvent&) {
        if (self) self->PlayUnPressEffect();
    };
    trigger->Add(EventTrigger::Type::PointerDown).callback.AddListener(press);
    // Sliding off and then letting go can release twice; the second tween has the same target, so
    // the end scale does not change.
    trigger->Add(EventTrigger::Type::PointerExit).callback.AddListener(release);
    trigger->Add(EventTrigger::Type::PointerUp).callback.AddListener(release);
}
