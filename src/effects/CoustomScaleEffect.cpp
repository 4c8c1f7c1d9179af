/*
 * Scales a target up or down, with a tween or, under reduced motion, in one step. Clicks and the
 * enable and disable hooks all go through ScaleUp and ScaleDown, which ask Target what to scale.
 */
#include "effects/CoustomScaleEffect.h"

#include "effects/Motion.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"

namespace {
// The effect sound of an element that grows.
constexpr int kGrowSound = 7;
}  // namespace

GameObject* CoustomScaleEffect::Target() {
    if (!target) target = gameObject();
    return target;
}

void CoustomScaleEffect::ScaleUp() {
    if (canPlaySound) SoundManager::Other(kGrowSound);
    if (Motion::Reduced()) {
        Target()->transform().localScale(maxScaleUp);
        return;
    }
    Tweens::Scale(Target()->transform(), maxScaleUp, upTime).SetEase(easeType);
}

void CoustomScaleEffect::ScaleDown() {
    if (Motion::Reduced()) {
        Target()->transform().localScale(minScaleDown);
        return;
    }
    Tweens::Scale(Target()->transform(), minScaleDown, downTime).SetEase(easeType);
}

void CoustomScaleEffect::PlayOnClick() {
    // Under reduced motion the bounce is left out: the element stays at its full size.
    if (Motion::Reduced()) {
        ScaleUp();
        return;
    }
    StartCoroutine(PlayOnClickRoutine());
}

// The pause equals the shrink tween's length, so growing begins as shrinking ends: with downTime
// 0.5 and upTime 1.5 the bounce lasts about 2 s.
Routine CoustomScaleEffect::PlayOnClickRoutine() {
    ScaleDown();
    co_await Wait::Seconds(downTime);
    ScaleUp();
}

void CoustomScaleEffect::OnEnable() {
    if (!isScaleUpAndDownOnToggle) return;
    // Set to zero first so the panel grows from nothing, whatever scale it was left at.
    Target()->transform().localScale(glm::vec3(0.0f));
    ScaleUp();
}

void CoustomScaleEffect::OnDisable() {
    if (isScaleUpAndDownOnToggle) ScaleDown();
}
