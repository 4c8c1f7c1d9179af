/*
 * Puts the static switches and tuning values back to their initialisers and empties both event
 * lists, dropping their subscribers.
 */
#include "runner/GameManager.h"

namespace PanCake {

void GameManager::ResetForTests() {
    isControllerOn = true;
    probablity = 0;
    HideProbablity = 8;
    minItemsPerPatch = 3;
    maxItemsPerPatch = 5;
    canStartHidePath = true;
    poorCount = 0;
    OnGameOver.Clear();
    OnGameWin.Clear();
}

}  // namespace PanCake
