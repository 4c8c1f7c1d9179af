/*
 * Plays the non-null bursts and counts the throw, unless motion is reduced.
 */
#include "effects/Confetti.h"

#include "effects/Motion.h"
#include "platform/engine/Rendering.h"

void Confetti::OnEnable() {
    if (Motion::Reduced()) return;
    for (ParticleSystem* ps : bursts)
        if (ps) ps->Play();
    ++thrown_;
}
