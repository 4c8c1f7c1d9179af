/*
 * Restarts the pop at each enabling; the object's running tweens are killed first, so a
 * half-finished pop cannot pull against the new one.
 */
#include "effects/PopIn.h"

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"

void PopIn::OnEnable() {
    Tweens::KillAll(gameObject());
    if (Motion::Reduced()) {
        transform().localScale({1, 1, 1});
        return;
    }
    transform().localScale({from, from, 1});
    Tweens::Scale(transform(), {1, 1, 1}, duration).SetEase(Ease::OutBack);
}
