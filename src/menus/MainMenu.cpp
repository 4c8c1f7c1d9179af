#include "menus/MainMenu.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "effects/ImageSingleFadeInOutEffect.h"
#include "effects/Motion.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "menus/LeftSideBarItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"
#include "rewards/ChestGame.h"
#include "rewards/DailyRewardsInterface.h"
#include "rewards/SpinWheel.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "state/TimeManager.h"

void MainMenu::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    // Before input can reach the buttons, which may come before Start.
    regularPresets = gameObject()->GetComponent<Haptics>();
    // Consent first: nothing else happens for a player who has not agreed.
    if (!Settings::isCCPA_GDPR()) {
        SceneManager::LoadScene("CCPAScene");
        // Its calendar does not start either, so the web clock is not asked before consent.
        if (dailyRewards) dailyRewards->gameObject()->SetActive(false);
        return;
    }
    if (PlayerData::IsDailyNotFirstTime() == 0) PlayerData::SeedFirstDailyGift();
    if (PlayerData::IsSpinsNotFirstTime() == 0) PlayerData::SeedStartingSpins();
    SpinWheel::PayOwedPrize();
    ChestGame::PayOwedPrize();
    PlayerData::ResigterOnCoinsChange(this, &MainMenu::OnCoinsChanged);
    // The chest game spends spins and videos add them while the hub stays open under it.
    PlayerData::ResigterOnSpinsChange(this, &MainMenu::OnSpinsChanged);
    RefreshCounters();
}

void MainMenu::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
    PlayerData::LastActivceScene(SceneManager::GetActiveScene().name);
    // A menu leaving for the consent screen lights no badges: their check would start the
    // daily gift's timer (with a warning that it had none) before the player agreed.
    if (!Settings::isCCPA_GDPR()) return;
    CheckLeftSideOptions();
    Invoke(&MainMenu::CheckLeftSideOptions, "CheckLeftSideOptions", 2.0f);
    // The settings icon's sway is decoration: reduced motion keeps it still.
    if (SettingsIcon && !Motion::Reduced())
        Tweens::Rotate(SettingsIcon->transform(), {0, 0, 270}, 3.0f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::PingPong);
}

void MainMenu::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &MainMenu::OnCoinsChanged);
    PlayerData::DeResigterOnSpinsChange(this, &MainMenu::OnSpinsChanged);
}

void MainMenu::PlayClickSound() {
    SoundManager::Click();
}

void MainMenu::PlayClickSound(int index) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayClickSound(index);
}

void MainMenu::PlayOtherSound(int index) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayOtherSound(index);
}

void MainMenu::Select() {
    if (regularPresets) regularPresets->SelectionButton();
}

void MainMenu::Interstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
}

void MainMenu::PlayButtonClick() {
    PlayClickSound();
    Select();
    Interstitial();
    SceneManager::LoadScene("LevelSelection");
}

void MainMenu::PlaySpinButtonClick() {
    PlayClickSound();
    Select();
    Interstitial();
    SceneManager::LoadScene("Spin");
}

void MainMenu::OpenDailyReward() {
    PlayClickSound();
    Select();
    Interstitial();
    SceneManager::LoadScene("DailyReward");
}

void MainMenu::OpenRewardedVideo() {
    PlayClickSound();
    Select();
    SceneManager::LoadScene("RewardedVideo");
}

void MainMenu::OnShopButtonClick() {
    PlayClickSound();
    Select();
    SceneManager::LoadScene("Shop");
}

void MainMenu::OpenSettings() {
    PlayClickSound();
    SceneManager::LoadScene(kSettingsScene);
}

void MainMenu::PrivacyPolicyButtonClick() {
    Select();
    SceneManager::LoadScene("PP");
}

void MainMenu::OnRestoreButtonClick() {
    PlayClickSound();
    Select();
}

void MainMenu::OnVibaretButtonclick() {
    // The setting that decides whether to vibrate; the other reading of the same key would
    // turn an unset (on) value into "on" again on the first press.
    Settings::isHapticsOn(!Settings::isHapticsOn());
}

void MainMenu::requestForRew() {
    if (AdManager* ads = AdManager::Instance()) ads->RequestForReview();
}

void MainMenu::CheckLeftSideOptions() {
    // A badge promises what can be done: the next chest, not merely a spin.
    const int chestPrice = chestRounds ? chestRounds->GetCurrentRoundCost() : 1;
    ImplementLeftSideBarButton(chestGameButton, PlayerData::Spins() >= std::max(chestPrice, 0));
    ImplementLeftSideBarButton(daily7DayRewardButton,
                               dailyRewards && dailyRewards->isRewardAvailableNow());
    AdManager* ads = AdManager::Instance();
    ImplementLeftSideBarButton(RVButton, ads && ads->isRewardedVideoReady());
    if (PlayerData::AvilableDailyReward() <= 0) {
        bool canGiveReward = false;
        int totalReward = 0;
        // The period's restart and the gift it brings are stored together.
        PrefBatch period;
        TimeManager::GetTimeDifrance(canGiveReward, totalReward, GameConstants::DailyRewardTimeKey,
                                     240, period);
        if (canGiveReward && totalReward > 0) period.SetInt(PlayerData::kAvilableDailyRewardKey, 1);
        PlayerData::Write(period);
    }
    ImplementLeftSideBarButton(dailyGiftButton, PlayerData::AvilableDailyReward() > 0);
}

void MainMenu::ImplementLeftSideBarButton(LeftSideBarItem* leftSideBar, bool isActive) {
    if (!leftSideBar) return;
    if (leftSideBar->Glow) leftSideBar->Glow->SetActive(isActive);
    // A button hidden until its screen exists keeps its badge state but does not pulse: the
    // pulse's end would show the button again.
    auto* pulse = leftSideBar->gameObject()->GetComponent<ImageSingleFadeInOutEffect>();
    if (pulse && leftSideBar->gameObject()->activeInHierarchy()) pulse->Play_Effect(isActive);
    if (leftSideBar->Alarm) leftSideBar->Alarm->SetActive(isActive);
}

void MainMenu::OnCoinsChanged(int) {
    RefreshCounters();
}

void MainMenu::OnSpinsChanged(int) {
    RefreshCounters();
}

void MainMenu::RefreshCounters() {
    if (coinsText) coinsText->text(FormatCoins(PlayerData::Coins()));
    if (spinsText) spinsText->text(FormatCoins(PlayerData::Spins()));
}
