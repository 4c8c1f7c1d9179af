/*
 * Starts an endless bob from Start or from PlayEffect, never both for one value of autoPlayEffect.
 */
#include "effects/DownArrowEffect.h"

#include "effects/Motion.h"

void DownArrowEffect::Start() {
    if (autoPlayEffect) Bob();
}

void DownArrowEffect::PlayEffect() {
    if (!autoPlayEffect) Bob();
}

// Acts on the bob started last, whose id tweenId_ holds; before one has started this does nothing.
void DownArrowEffect::PauseTween() {
    if (tweenId_ != kNone) Tweens::Pause(tweenId_);
}

void DownArrowEffect::ResumeTween() {
    if (tweenId_ != kNone) Tweens::Resume(tweenId_);
}

void DownArrowEffect::Bob() {
    if (Motion::Reduced()) return;
    tweenId_ = Tweens::MoveAnchoredY(transform(), yPosition, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::PingPong)
                   .id();
}
