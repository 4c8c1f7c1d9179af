/*
 * Loads the main menu as soon as the scene starts, with no condition.
 */
#include "menus/HomeScreen.h"

#include "platform/engine/SceneManager.h"

void HomeScreen::Start() {
    SceneManager::LoadScene("MainMenu");
}
