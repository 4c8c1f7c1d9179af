/*
 * Remembers the starting scale, runs one endless tween from it, and keeps the tween's id so that
 * destruction can stop it.
 */
#include "effects/ScaleBtnEffect.h"

#include "effects/Motion.h"
#include "platform/engine/Transform.h"

void ScaleBtnEffect::Start() {
    // Taken before the reduced-motion test because OnDestroy writes it back whenever Start has
    // run.
    scale = transform().localScale();
    started_ = true;
    if (Motion::Reduced()) return;
    const glm::vec3 s = transform().localScale();
    id = Tweens::Scale(transform(), {s.x + 0.1f, s.y + 0.1f, 0.0f}, 0.5f)
             .SetLoops(-1, loop_Type)
             .SetEase(ease_Type)
             .SetDelay(delay)
             .id();
}

void ScaleBtnEffect::OnDestroy() {
    // Removed before its first frame, the effect never touched the button.
    if (!started_) return;
    transform().localScale(scale);
    Tweens::Kill(id);
}
