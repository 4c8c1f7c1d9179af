/*
 * Keeps the coin label in step with the stored balance while the menu is enabled, and leaves for
 * the home or shop scene on a button press.
 */
#include "rewards/ToyListMenu.h"

#include "ads/AdManager.h"
#include "feedback/SoundManager.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "state/PlayerData.h"

void ToyListMenu::OnEnable() {
    PlayerData::ResigterOnCoinsChange(this, &ToyListMenu::oncoinChange);
    // The argument is ignored. This call fills the label at once, since the coins may have changed
    // while the listener was off.
    oncoinChange(0);
}

void ToyListMenu::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &ToyListMenu::oncoinChange);
}

void ToyListMenu::oncoinChange(int /*t*/) {
    if (moneyText) moneyText->text(FormatCoins(PlayerData::Coins()));
}

void ToyListMenu::HomeButtonClick() {
    SoundManager::Click();
    if (AdManager* ads = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance())
        ads->ShowInterstitialAd();
    SceneManager::LoadScene(kHomeScene);
}

void ToyListMenu::ShopButtonClick() {
    SoundManager::Click();
    // The shop's back button returns to the scene stored here.
    PlayerData::LastActivceScene(SceneManager::GetActiveScene().name);
    SceneManager::LoadScene(kShopScene);
}
