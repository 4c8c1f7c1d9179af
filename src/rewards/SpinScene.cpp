#include "rewards/SpinScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationSchedule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "rewards/InsuficientSpinsUiPanel.h"
#include "rewards/SpinWheel.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "state/TimeManager.h"

namespace {
AdManager* Ads() {
    return CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance();
}

Text* FirstChildLabel(Transform* parent) {
    if (!parent || parent->childCount() == 0) return nullptr;
    return parent->GetChild(0)->gameObject()->GetComponentInChildren<Text>(true);
}

constexpr int kSpinPeriodMinutes = 5;
constexpr const char* kSpinReminder = "\U0001F381 Get exciting prizes\nSpin Now";
}  // namespace

bool SpinScene::isRvAvialable() const {
    AdManager* ads = Ads();
    return ads && ads->isRewardedVideoReady();
}

void SpinScene::OnEnable() {
    if (PlayerData::IsSpinsNotFirstTime() == 0) PlayerData::SeedStartingSpins();
    SpinWheel::PayOwedPrize();
    // Taken here as well as before the first frame: a press can come before Start.
    haptics = Haptics::On(gameObject());
    // The wheel pays while the screen is open: the coin label follows.
    PlayerData::ResigterOnCoinsChange(this, &SpinScene::OnCoinsChanged);
}

void SpinScene::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &SpinScene::OnCoinsChanged);
}

void SpinScene::Start() {
    StartCoroutine(SpinCheker());
    LogEvent("Enter_Spin_Scene");
    if (AdManager* ads = Ads()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
    haptics = Haptics::On(gameObject());
    ShowCounts();
}

void SpinScene::ApplyUi() {
    bool ready = false;
    int credit = 0;
    // The period's restart and the spins it brings are stored together.
    PrefBatch period;
    std::string left = TimeManager::GetTimeDifrance(ready, credit, GameConstants::spinTimeKey,
                                                    kSpinPeriodMinutes, period);
    // A credit tops the stock up to the cap; spins won from videos above it are kept.
    if (ready && credit >= 1 && PlayerData::Spins() < GameConstants::totalSpins)
        period.SetInt(PlayerData::kSpinsKey, std::clamp(SaturatingAdd(PlayerData::Spins(), credit),
                                                        0, GameConstants::totalSpins));
    PlayerData::Write(period);
    timeLeft_ = left;
    ShowCounts();
}

void SpinScene::ShowCounts() {
    // The button shows the stock, or while it is empty the time until the next spin.
    if (Text* label = spinButton ? FirstChildLabel(&spinButton->transform()) : nullptr)
        label->text(PlayerData::Spins() >= 1 ? std::to_string(PlayerData::Spins()) : timeLeft_);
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
        AdManager* ads = Ads();
        if (ads && ads->canGiveReward()) {
            ads->ReportRewardIsGiven();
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
    if (haptics) haptics->SuccessButton();
    if (spinWheel) spinWheel->Spin();
    SoundManager::Other(2);
    ShowCounts();
    if (PlayerData::Spins() <= 0) {
        if (auto* intake = NotificationReciveChecking::Instance())
            for (int id = 9; id <= 12; ++id) intake->RemoveNotification(id);
        Invoke(&SpinScene::SecheualRV, "SecheualRV", 0.1f);
    }
}

void SpinScene::WatchVideoButtonClick() {
    if (AdManager* ads = Ads()) ads->ShowRewardedVideoAd();
    StartCoroutine(callRv());
}

Routine SpinScene::callRv() {
    co_await Wait::Seconds(0.5f);
    if (AdManager* ads = Ads()) ads->LoadRewardedVideoAd();
}

void SpinScene::SecheualRV() {
    NotificationReciveChecking* intake = NotificationReciveChecking::Instance();
    if (!intake || !intake->NotificationSchedule) {
        Debug::LogError("Spin reminders not scheduled: no notification scheduler in this scene");
    } else {
        struct Reminder {
            const char* data;
            int minutes;
            int id;
        };
        for (Reminder r :
             {Reminder{"SpinReward_30m", 30, 9}, Reminder{"SpinReward_59m", 59, 10},
              Reminder{"SpinReward_90m", 90, 11}, Reminder{"SpinReward_119m", 119, 12}})
            intake->NotificationSchedule->ScheduleNotification(Application::productName(),
                                                               kSpinReminder, 1, r.minutes, r.data,
                                                               r.id, TimeFrame::Min);
    }
    if (AdManager* ads = Ads()) ads->RequestForReview();
}

// The spin reminders were cancelled when the last spin was taken; a player who leaves within
// the 0.1 s wait must not go without them.
void SpinScene::PlaceRemindersNow() {
    if (!IsInvoking("SecheualRV")) return;
    CancelInvoke("SecheualRV");
    SecheualRV();
}

void SpinScene::OnBackButtonClick() {
    PlaceRemindersNow();
    SoundManager::Click();
    if (haptics) haptics->FailureButton();
    if (AdManager* ads = Ads()) ads->ShowInterstitialAd();
    SceneManager::LoadScene("MainMenu");
}

void SpinScene::LogEvent(const std::string& eventLog) {
    LogAnalyticsEvent(eventLog);
}
