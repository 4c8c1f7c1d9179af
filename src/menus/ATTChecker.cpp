/*
 * Loads the menu after a fixed wait in a coroutine, without asking whether the prompt was
 * answered.
 */
#include "menus/ATTChecker.h"

#include "platform/engine/SceneManager.h"

void ATTChecker::Start() {
    StartCoroutine(Launch());
}

Routine ATTChecker::Launch() {
    co_await Wait::Seconds(5.0f);
    SceneManager::LoadScene("MainMenu");
}
