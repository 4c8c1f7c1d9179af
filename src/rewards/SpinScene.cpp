#include "rewards/SpinScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"
#include "rewards/ClockLook.h"
#include "rewards/CoinPurse.h"
#include "rewards/CounterLabel.h"
#include "rewards/InsuficientSpinsUiPanel.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/SpinStock.h"
#include "rewards/SpinWheel.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "state/TimeManager.h"

bool SpinScene::isRvAvialable() const {
    AdManager* ads = AdManager::Instance();
    return ads && ads->isRewardedVideoReady();
}

void SpinScene::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    if (PlayerData::IsSpinsNotFirstTime() == 0) PlayerData::SeedStartingSpins();
    SpinWheel::PayOwedPrize();
    // Taken here as well as before the first frame: a press can come before Start.
    haptics = Haptics::On(gameObject());
    // The wheel pays while the screen is open: the coin label follows.
    PlayerData::ResigterOnCoinsChange(this, &SpinScene::OnCoinsChanged);
}

void SpinScene::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &SpinScene::OnCoinsChanged);
    // However the screen is left (back, a tapped reminder, another scene, quitting).
    PlaceRemindersNow();
}

void SpinScene::Start() {
    StartCoroutine(SpinCheker());
    LogEvent("Enter_Spin_Scene");
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
    haptics = Haptics::On(gameObject());
    ShowCounts();
}

void SpinScene::ApplyUi() {
    timeLeft_ = SpinStock::Refill();
    ShowCounts();
}

void SpinScene::ShowCounts() {
    // The button shows the stock, or while it is empty the time until the next spin.
    if (Text* label = spinButton ? FirstChildLabel(&spinButton->transform()) : nullptr) {
        label->text(PlayerData::Spins() >= 1 ? std::to_string(PlayerData::Spins()) : timeLeft_);
        ShowButtonAsClock(spinButton, label, PlayerData::Spins() < 1);
    }
    if (Text* spins = FirstChildLabel(spinsParent))
        spins->text(std::to_string(PlayerData::Spins()));
    if (Text* coins = FirstChildLabel(coinsParent)) coins->text(FormatCoins(PlayerData::Coins()));
}

void SpinScene::OnCoinsChanged(int) {
    ShowCounts();
}

Routine SpinScene::SpinCheker() {
    co_await Wait::NextFrame();
    for (;;) {
        ApplyUi();
        AdManager* ads = AdManager::Instance();
        if (ads && ads->canGiveReward(this)) {
            ads->ReportRewardIsGiven(this);
            PlayerData::Spins(SaturatingAdd(PlayerData::Spins(), 1));
            ShowCounts();
        }
        co_await Wait::Seconds(1.0f);
    }
}

void SpinScene::OnSpinButtonCLick() {
    if (PlayerData::Spins() <= 0) {
        if (haptics) haptics->FailureButton();
        SoundManager::Other(8);
        bool rv = isRvAvialable();
        if (InsuficientPanel) {
            if (InsuficientPanel->text)
                InsuficientPanel->text->text(
                    rv ? "Insufficient spins,\nwatch video ad to get a spin"
                       : "Insufficient spins");
            if (InsuficientPanel->watchVideoButton)
                InsuficientPanel->watchVideoButton->gameObject()->SetActive(rv);
            InsuficientPanel->gameObject()->SetActive(true);
        }
        return;
    }
    const bool turning = spinWheel && spinWheel->spinning;
    // A spin whose prize might not fit in the coins is not taken.
    if (spinWheel && !turning && !CoinPurse::HasRoomFor(spinWheel->LargestPrize())) {
        if (haptics) haptics->FailureButton();
        SoundManager::Other(8);
        if (notice) notice->Show(CoinPurse::kFullText);
        return;
    }
    if (spinWheel && !turning && !spinWheel->Spin()) {
        // Nothing was spent: the press is refused as a purchase that cannot be saved is.
        if (haptics) haptics->FailureButton();
        SoundManager::Other(8);
        if (notice) notice->Show(PurchaseNotice::kNotSavedText);
        return;
    }
    if (haptics) haptics->SuccessButton();
    SoundManager::Other(2);
    ShowCounts();
    if (PlayerData::Spins() <= 0) {
        SpinStock::CancelReminders();
        Invoke(&SpinScene::SecheualRV, "SecheualRV", 0.1f);
    }
}

void SpinScene::WatchVideoButtonClick() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideoAd(this);
    StartCoroutine(callRv());
}

Routine SpinScene::callRv() {
    co_await Wait::Seconds(0.5f);
    if (AdManager* ads = AdManager::Instance()) ads->LoadRewardedVideoAd();
}

void SpinScene::SecheualRV() {
    SpinStock::ScheduleReminders();
}

// The spin reminders were cancelled when the last spin was taken; a player who leaves within
// the 0.1 s wait must not go without them.
void SpinScene::PlaceRemindersNow() {
    if (!IsInvoking("SecheualRV")) return;
    CancelInvoke("SecheualRV");
    SecheualRV();
}

void SpinScene::OnBackButtonClick() {
    SoundManager::Click();
    if (haptics) haptics->FailureButton();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene("MainMenu");
}

void SpinScene::LogEvent(const std::string& eventLog) {
    LogAnalyticsEvent(eventLog);
}
