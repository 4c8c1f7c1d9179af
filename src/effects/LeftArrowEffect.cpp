#include "effects/LeftArrowEffect.h"

#include "platform/engine/Tween.h"

void LeftArrowEffect::Start() {
    Invoke(&LeftArrowEffect::PlayOnDelay, "PlayOnDelay", delayTime);
}

void LeftArrowEffect::PlayOnDelay() {
    Tweens::MoveAnchoredX(transform(), Xpos, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::PingPong);
}
