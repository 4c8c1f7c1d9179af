#include "effects/CoustomScaleEffect.h"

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
    Tweens::Scale(Target()->transform(), maxScaleUp, upTime).SetEase(easeType);
}

void CoustomScaleEffect::ScaleDown() {
    Tweens::Scale(Target()->transform(), minScaleDown, downTime).SetEase(easeType);
}

void CoustomScaleEffect::PlayOnClick() {
    StartCoroutine(PlayOnClickRoutine());
}

Routine CoustomScaleEffect::PlayOnClickRoutine() {
    ScaleDown();
    co_await Wait::Seconds(downTime);
    ScaleUp();
}

void CoustomScaleEffect::OnEnable() {
    if (!isScaleUpAndDownOnToggle) return;
    Target()->transform().localScale(glm::vec3(0.0f));
    ScaleUp();
}

void CoustomScaleEffect::OnDisable() {
    if (isScaleUpAndDownOnToggle) ScaleDown();
}
