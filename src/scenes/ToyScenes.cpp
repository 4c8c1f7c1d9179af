/*
 * Ties each toy scene's name to its builder; the toy entries name their boards with these same
 * constants.
 */
#include "scenes/ToyScenes.h"

#include "platform/engine/SceneManager.h"

void Scenes::RegisterToyScenes() {
    SceneManager::Register(kBubbleBoardScene, BuildBubbleBoard);
    SceneManager::Register(kColorPopScene, BuildColorPop);
    SceneManager::Register(kTwoButtonsScene, BuildTwoButtons);
    SceneManager::Register(kPianoScene, BuildPiano);
    SceneManager::Register(kDuelScene, BuildDuel);
}
