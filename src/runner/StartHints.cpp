/*
 * Clears the start hints and offer on the first press outside the offer's button, or when the
 * level ends. The subscriptions last only while the component is enabled, each one added in
 * OnEnable being removed in OnDisable.
 */
#include "runner/StartHints.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "runner/GameManager.h"
#include "runner/GameStartRVPanel.h"
#include "runner/PlayerController.h"

namespace PanCake {

void StartHints::OnEnable() {
    PlayerController::RegisterOnPressedChange(this, &StartHints::OnPressedChange);
    GameManager::RegisterOnGameWin(this, &StartHints::SetOff);
    GameManager::RegisterOnGameOver(this, &StartHints::SetOff);
}

void StartHints::OnDisable() {
    PlayerController::DeFRegisterOnPressedChange(this, &StartHints::OnPressedChange);
    GameManager::DeRegisterOnGameWin(this, &StartHints::SetOff);
    GameManager::DeFRegisterOnGameOver(this, &StartHints::SetOff);
}

void StartHints::OnPressedChange(bool pressed) {
    // The controller reports changes only, so a hold that begins on the button and slides off it
    // keeps the offer up until another press.
    if (pressed && !PressIsOnTheOffer()) SetOff();
}

bool StartHints::PressIsOnTheOffer() const {
    GameObject* button = startPanel ? startPanel->RvButton : nullptr;
    // A hidden button claims no presses, so a press where it would be counts as setting off.
    return button && button->activeInHierarchy() &&
           button->transform().canvasRect().Contains(Input::mousePosition());
}

void StartHints::SetOff() {
    if (startPanel) startPanel->MakeControllerOn();
    if (hints) hints->SetActive(false);
    if (offer) offer->SetActive(false);
}

}  // namespace PanCake
