#include "rewards/DailyRewardScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationSchedule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/sdk/RewardShowing.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "rewards/ClockLook.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "rewards/PurchaseNotice.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "state/StaticData.h"
#include "state/TimeManager.h"

namespace {
Text* LabelOf(Transform* t) {
    return t ? t->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}
constexpr int kGiftPeriodMinutes = 240;
constexpr const char* kGiftReminder = "\U0001F381 Your reward is available get it now\nCollect Now";

int GiftAmount() {
    return std::clamp(StaticData::currentReward, 50, 5000);
}
}  // namespace

void DailyRewardScene::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    // Every screen vibrates through its own Haptics; add one when the object has none.
    haptics = Haptics::On(gameObject());
    if (PlayerData::IsDailyNotFirstTime() == 0) PlayerData::SeedFirstDailyGift();
    PlayerData::ResigterOnCoinsChange(this, &DailyRewardScene::OnCoinsChanged);
}

void DailyRewardScene::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &DailyRewardScene::OnCoinsChanged);
    // However the screen is left (back, a tapped reminder, another scene, quitting).
    PlaceRemindersNow();
}

void DailyRewardScene::Start() {
    reward = GiftAmount();
    if (rvtxt) rvtxt->text(std::to_string(reward));
    StartCoroutine(DailyCheker());
    LogEvent("Enter_Daily_Scene");
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
    OnCoinsChanged(0);
}

void DailyRewardScene::OnCoinsChanged(int) {
    if (coinTxt) coinTxt->text(FormatCoins(PlayerData::Coins()));
}

Routine DailyRewardScene::DailyCheker() {
    co_await Wait::NextFrame();
    for (;;) {
        ApplyUi();
        co_await Wait::Seconds(1.0f);
    }
}

void DailyRewardScene::ApplyUi() {
    bool ready = false;
    int credit = 0;
    // The period's restart and the gift it brings are stored together.
    PrefBatch period;
    std::string left = TimeManager::GetTimeDifrance(
        ready, credit, GameConstants::DailyRewardTimeKey, kGiftPeriodMinutes, period);
    if (ready && credit > 0) period.SetInt(PlayerData::kAvilableDailyRewardKey, 1);
    PlayerData::Write(period);
    OnCoinsChanged(0);
    Text* button = claimButton ? LabelOf(&claimButton->transform()) : nullptr;
    const bool giftWaits = PlayerData::AvilableDailyReward() >= 1;
    ShowButtonAsClock(claimButton, button, !giftWaits);
    if (giftWaits) {
        if (button) button->text("CLAIM");
        // A new gift waits while the screen is open: the closed gift comes back.
        if (rewardImage && !rewardImage->activeSelf()) {
            rewardImage->SetActive(true);
            if (rvtxt) rvtxt->gameObject()->SetActive(false);
        }
        return;
    }
    if (button) button->text(left);
    if (InsuficientPanel && InsuficientPanel->transform().childCount() > 0) {
        Transform* box = InsuficientPanel->transform().GetChild(0);
        if (box->childCount() > 0)
            if (Text* t = LabelOf(box->GetChild(0))) t->text("Next Reward Available In " + left);
    }
}

void DailyRewardScene::onClamButtonClick() {
    if (PlayerData::AvilableDailyReward() <= 0) {
        SoundManager::Other(8);
        if (haptics) haptics->FailureButton();
        if (InsuficientPanel) InsuficientPanel->SetActive(true);
        return;
    }
    // A press in the very first frame comes before Start has set the amount.
    if (reward <= 0) reward = GiftAmount();
    // Coins at the top cannot take the gift: it is not claimed, and stays waiting.
    if (!CoinPurse::HasRoomFor(reward)) {
        SoundManager::Other(8);
        if (haptics) haptics->FailureButton();
        if (notice) notice->Show(CoinPurse::kFullText);
        Debug::Log("The daily gift was not claimed: the coins are full");
        return;
    }
    SoundManager::Other(5);
    SoundManager::Click();
    if (haptics) haptics->SuccessButton();
    if (ps) ps->Play();
    RewardShowing::Hold(RewardShowing::kPrizeSeconds);
    if (rewardImage) rewardImage->SetActive(false);
    // The claim and the coins in one transaction: a crash keeps both or neither.
    const int before = PlayerData::Coins();
    PrefBatch claim;
    claim.SetInt(PlayerData::kAvilableDailyRewardKey, 0)
        .SetInt(PlayerData::kCoinsKey, SaturatingAdd(before, reward));
    PlayerData::Write(claim);
    if (coinFlight)
        coinFlight->Play(ps ? ps->transform() : transform(), before, PlayerData::Coins());
    if (rvtxt) {
        rvtxt->text(std::to_string(reward));
        rvtxt->gameObject()->SetActive(true);
    }
    // The notification's amount was this gift; the next ones pay the normal amount.
    StaticData::currentReward = 0;
    reward = GiftAmount();
    if (auto* intake = NotificationReciveChecking::Instance())
        for (int id = 5; id <= 8; ++id) intake->RemoveNotification(id);
    Invoke(&DailyRewardScene::SecheualRV, "SecheualRV", 0.1f);
    ApplyUi();
}

void DailyRewardScene::SecheualRV() {
    NotificationReciveChecking* intake = NotificationReciveChecking::Instance();
    if (!intake || !intake->NotificationSchedule) {
        Debug::LogError("Gift reminders not scheduled: no notification scheduler in this scene");
    } else {
        struct Reminder {
            const char* data;
            int hours;
            int badge;
            int id;
        };
        for (Reminder r :
             {Reminder{"DailyReward_4H", 4, 1, 5}, Reminder{"DailyReward_8H", 8, 2, 6},
              Reminder{"DailyReward_12H", 12, 3, 7}, Reminder{"DailyReward_16H", 16, 4, 8}})
            intake->NotificationSchedule->ScheduleNotification(Application::productName(),
                                                               kGiftReminder, r.badge, r.hours,
                                                               r.data, r.id, TimeFrame::Hours);
    }
    if (AdManager* ads = AdManager::Instance()) ads->RequestForReview();
}

// The gift reminders were cancelled when the gift was claimed; a player who leaves within the
// 0.1 s wait must not go without them.
void DailyRewardScene::PlaceRemindersNow() {
    if (!IsInvoking("SecheualRV")) return;
    CancelInvoke("SecheualRV");
    SecheualRV();
}

void DailyRewardScene::OnBackButtonClick() {
    if (haptics) haptics->SelectionButton();
    SoundManager::Click();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene("MainMenu");
}

void DailyRewardScene::LogEvent(const std::string& eventLog) {
    LogAnalyticsEvent(eventLog);
}
