/*
 * Plays the click sound and hides the panel by deactivating its object.
 */
#include "rewards/InsuficientSpinsUiPanel.h"

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"

void InsuficientSpinsUiPanel::Close() {
    SoundManager::Click();
    gameObject()->SetActive(false);
}
