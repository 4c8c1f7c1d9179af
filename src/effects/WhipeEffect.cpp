#include "effects/WhipeEffect.h"

#include "platform/engine/Tween.h"

void WhipeEffect::Start() {
    Tweens::MoveAnchoredX(transform(), endPos.x, time)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetLoops(-1, LoopType::Restart);
}
