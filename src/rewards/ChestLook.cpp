/*
 * Runs a chest's motion as tweens on one shared transform, with a glow image beside it. Idle,
 * OpenFull and OpenEmpty all go through Stop first, directly or by way of Pop, so each look takes
 * over the transform at rest.
 */
#include "rewards/ChestLook.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "rewards/minigame/TreasureHunt_Slot.h"

void ChestLook::OnEnable() {
    // A chest shown again bobs again while it is closed.
    auto* slot = gameObject()->GetComponent<TreasureHunt_Slot>();
    if (slot && slot->_ClosedState && slot->_ClosedState->activeSelf()) Idle();
}

void ChestLook::Stop() {
    Tweens::Kill(bob_);
    // The spin runs on the glow's transform, which killing the tweens of looks does not cover, so
    // its own id is needed.
    Tweens::Kill(glowSpin_);
    if (looks) {
        Tweens::KillAll(looks->gameObject());
        looks->localScale({1, 1, 1});
        looks->localEulerAngles({0, 0, 0});
    }
}

void ChestLook::Idle() {
    Stop();
    if (glow) glow->gameObject()->SetActive(false);
    if (!looks || !gameObject()->activeInHierarchy()) return;
    bob_ = Tweens::Scale(*looks, {1.05f, 1.05f, 1}, 0.9f)
               .SetDelay(bobDelay)
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, LoopType::PingPong)
               .id();
}

void ChestLook::Pop() {
    Stop();
    if (!looks) return;
    // Starts small and tilted; the turn lasts 0.7 s against 0.45 s for the scale, which leaves the
    // wobble visible after the pop.
    looks->localScale({0.6f, 0.6f, 1});
    looks->localEulerAngles({0, 0, 14});
    Tweens::Scale(*looks, {1, 1, 1}, 0.45f).SetEase(Ease::OutBack);
    Tweens::RotateZ(*looks, 0, 0.7f).SetEase(Ease::OutElastic);
}

void ChestLook::OpenFull() {
    Pop();
    if (glow) {
        glow->gameObject()->SetActive(true);
        Color c = glow->color();
        c.a = 0;
        glow->color(c);
        Tweens::Alpha(*glow, 0.85f, 0.35f);
        glow->transform().localEulerAngles({0, 0, 0});
        // A full turn ends at the angle it began with, so restarting shows no jump.
        glowSpin_ = Tweens::RotateZ(glow->transform(), 360, 6.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Restart)
                        .id();
    }
    if (burst) burst->Play();
}

void ChestLook::OpenEmpty() {
    Pop();
    if (glow) glow->gameObject()->SetActive(false);
}
