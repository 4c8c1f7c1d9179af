/*
 * Hides one half of the piece by two random draws: whether to hide, then which side.
 */
#include "runner/Ground.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "runner/GameManager.h"

namespace PanCake {

void Ground::Start() {
    StartCoroutine(HideHalf());
}

Routine Ground::HideHalf() {
    if (!GameManager::canStartHidePath) co_return;
    co_await Wait::NextFrame();
    // The draw's last digit runs from 0 to 9; at 8, digits 0 to 7 go on to hide a half.
    if (Random::Range(0, 100) % 10 >= GameManager::HideProbablity) co_return;
    co_await Wait::NextFrame();
    GameObject* half = Random::Range(0, 100) % 2 == 1 ? RightPatch : LeftPath;
    if (half) half->SetActive(false);
}

}  // namespace PanCake
