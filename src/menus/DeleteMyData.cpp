#include "menus/DeleteMyData.h"

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "state/DataErasure.h"

void DeleteMyData::Awake() {
    if (confirmation) confirmation->SetActive(false);
}

void DeleteMyData::OnDeleteClick() {
    SoundManager::Click();
    if (!confirmation) return;
    confirmation->transform().SetAsLastSibling();
    confirmation->SetActive(true);
    // Escape answers the question first; the screen's back waits until it is closed.
    if (screenBack) screenBack->interactable(false);
}

void DeleteMyData::OnKeepClick() {
    SoundManager::Click();
    if (confirmation) confirmation->SetActive(false);
    // Handed back after every Update of this frame, so the Escape that pressed Keep does not
    // press the screen's back as well.
    restoreBack_ = true;
}

void DeleteMyData::LateUpdate() {
    if (!restoreBack_) return;
    restoreBack_ = false;
    if (screenBack) screenBack->interactable(true);
}

void DeleteMyData::OnConfirmClick() {
    SoundManager::Click();
    DataErasure::EraseAll();
    // What could not be removed is in the log; the game starts again either way, and a new
    // player's first screens write only what they set themselves.
    SceneManager::LoadScene(firstScene);
}
