/*
 * Each click starts a routine that shrinks the object, waits for the same length of time, then
 * starts the return.
 */
#include "effects/ScaleOnClick.h"

#include "effects/Motion.h"
#include "platform/engine/Transform.h"

void ScaleOnClick::OnClick() {
    if (Motion::Reduced()) return;
    StartCoroutine(OnClickRoutine());
}

Routine ScaleOnClick::OnClickRoutine() {
    Tweens::Scale(transform(), downScale, timeToAnimate).SetEase(first);
    // Starting a tween does not wait for it; without this pause both would run at once.
    co_await Wait::Seconds(timeToAnimate);
    Tweens::Scale(transform(), NormalScale, timeToAnimate).SetEase(secons);
}
