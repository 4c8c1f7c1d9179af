/*
 * Sets up one looping tween at the start and leaves the rest to it; reduced motion is asked only
 * then.
 */
#include "effects/WhipeEffect.h"

#include "effects/Motion.h"
#include "platform/engine/Tween.h"

void WhipeEffect::Start() {
    if (Motion::Reduced()) return;
    Tweens::MoveAnchoredX(transform(), endPos.x, time)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetLoops(-1, LoopType::Restart);
}
