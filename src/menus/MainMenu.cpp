#include "menus/MainMenu.h"

#include "ads/AdManager.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "state/TimeManager.h"

void MainMenu::OnEnable() {
    // Before input can reach the buttons, which may come before Start.
    regularPresets = gameObject()->GetComponent<Haptics>();
    // Consent first: nothing else happens for a player who has not agreed.
    if (!Settings::isCCPA_GDPR()) {
        SceneManager::LoadScene("CCPAScene");
        return;
    }
    if (PlayerData::IsDailyNotFirstTime() == 0) {
        PlayerData::IsDailyNotFirstTime(1);
        PlayerData::AvilableDailyReward(1);
        PlayerData::SetTime(GameConstants::DailyRewardTimeKey, TimeManager::GetCurrentTime());
    }
    if (PlayerData::IsSpinsNotFirstTime() == 0) {
        PlayerData::IsSpinsNotFirstTime(1);
        PlayerData::Spins(GameConstants::totalSpins);
        PlayerData::SetTime(GameConstants::spinTimeKey, TimeManager::GetCurrentTime());
    }
    PlayerData::ResigterOnCoinsChange(this, &MainMenu::OnCoinsChanged);
    RefreshCounters();
}

void MainMenu::Start() {
    PlayerData::LastActivceScene(SceneManager::GetActiveScene().name);
}

void MainMenu::PlayClickSound() {
    SoundManager::Click();
}

void MainMenu::PlayButtonClick() {
    PlayClickSound();
    if (regularPresets) regularPresets->SelectionButton();
    if (auto* ads = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance())
        ads->ShowInterstitialAd();
    SceneManager::LoadScene("LevelSelection");
}

void MainMenu::OnShopButtonClick() {
    PlayClickSound();
    if (regularPresets) regularPresets->SelectionButton();
    SceneManager::LoadScene("Shop");
}

void MainMenu::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &MainMenu::OnCoinsChanged);
}

void MainMenu::OnCoinsChanged(int) {
    RefreshCounters();
}

void MainMenu::RefreshCounters() {
    if (coinsText) coinsText->text(FormatCoins(PlayerData::Coins()));
    if (spinsText) spinsText->text(FormatCoins(PlayerData::Spins()));
}
