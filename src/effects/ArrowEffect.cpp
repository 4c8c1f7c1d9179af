/*
 * Starts one endless scale tween, or none under reduced motion; its target height is read just
 * once.
 */
#include "effects/ArrowEffect.h"

#include "effects/Motion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void ArrowEffect::Start() {
    if (Motion::Reduced()) return;
    const glm::vec3 target{1.0f, transform().position().y, 0.0f};
    Tweens::Scale(transform(), target, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::PingPong);
}
