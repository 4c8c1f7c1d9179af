/*
 * Shows the coin balance and locks a purchase button for a while after a press. Each press starts
 * its own coroutine holding that button, so several locks can run side by side and end separately.
 */
#include "rewards/ShopPanel.h"

#include "feedback/SoundManager.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "state/PlayerData.h"

namespace {
constexpr float kLockSeconds = 3.0f;
}  // namespace

void ShopPanel::OnEnable() {
    PlayerData::ResigterOnCoinsChange(this, &ShopPanel::oncoinChange);
    // The event reports changes only, so the label is filled once by hand.
    oncoinChange(0);
}

void ShopPanel::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &ShopPanel::oncoinChange);
}

void ShopPanel::oncoinChange(int /*t*/) {
    if (moneyText) moneyText->text(FormatCoins(PlayerData::Coins()));
}

void ShopPanel::BuyItem(int i) {
    SoundManager::Click();
    // An index outside the list or an empty slot gives just the click sound.
    if (i < 0 || i >= static_cast<int>(IapButtons.size()) || !IapButtons[i]) return;
    Button* pressed = IapButtons[i];
    pressed->interactable(false);
    StartCoroutine(OnButton(pressed));
}

Routine ShopPanel::OnButton(Button* pressed) {
    co_await Wait::Seconds(kLockSeconds);
    pressed->interactable(true);
}

void ShopPanel::OnBackButtonClick() {
    SoundManager::Click();
    SceneManager::LoadScene(PlayerData::LastActivceScene());
}
