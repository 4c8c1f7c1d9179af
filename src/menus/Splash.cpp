/*
 * Waits five seconds in a coroutine, then loads the main menu scene.
 */
#include "menus/Splash.h"

#include "platform/engine/SceneManager.h"

void Splash::Start() {
    StartCoroutine(Launch());
}

Routine Splash::Launch() {
    co_await Wait::Seconds(5.0f);
    SceneManager::LoadScene("MainMenu");
}
