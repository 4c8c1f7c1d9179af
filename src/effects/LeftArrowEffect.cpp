/*
 * Waits out the delay with a timed call, then leaves the arrow to one endless tween; reduced
 * motion is asked once, when the delay ends.
 */
#include "effects/LeftArrowEffect.h"

#include "effects/Motion.h"
#include "platform/engine/Tween.h"

void LeftArrowEffect::Start() {
    Invoke(&LeftArrowEffect::PlayOnDelay, "PlayOnDelay", delayTime);
}

void LeftArrowEffect::PlayOnDelay() {
    if (Motion::Reduced()) return;
    Tweens::MoveAnchoredX(transform(), Xpos, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::PingPong);
}
