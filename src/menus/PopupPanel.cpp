/*
 * Shows and hides the panel by switching its whole object active or inactive after the click
 * sound.
 */
#include "menus/PopupPanel.h"

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"

void PopupPanel::Open() {
    SoundManager::Click();
    transform().SetAsLastSibling();
    gameObject()->SetActive(true);
}

void PopupPanel::Close() {
    SoundManager::Click();
    gameObject()->SetActive(false);
    onClosed.Invoke();
}
