#include "rewards/ChestGame.h"

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "notifications/NotificationReciveChecking.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"
#include "rewards/CoinFlight.h"
#include "rewards/SpinStock.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/TimeManager.h"

namespace {
AdManager* Ads() {
    return CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance();
}

Text* FirstChildLabel(Transform* parent) {
    if (!parent || parent->childCount() == 0) return nullptr;
    return parent->GetChild(0)->gameObject()->GetComponentInChildren<Text>(true);
}
}  // namespace

bool ChestGame::isRvAvialable() const {
    AdManager* ads = Ads();
    return ads && ads->isRewardedVideoReady();
}

void ChestGame::OnEnable() {
    if (PlayerData::IsSpinsNotFirstTime() == 0) {
        PlayerData::IsSpinsNotFirstTime(1);
        PlayerData::Spins(GameConstants::totalSpins);
        PlayerData::SetTime(GameConstants::spinTimeKey, TimeManager::GetCurrentTime());
    }
    ShowCounts();
    // Before input can reach the panel's buttons.
    haptics = Haptics::On(gameObject());
    // The check ends whenever the panel is hidden, so every opening starts it again.
    StartCoroutine(SpinCheker());
}

void ChestGame::Start() {
    LogEvent("OPen_Chest_Game");
    if (AdManager* ads = Ads()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
    haptics = Haptics::On(gameObject());
}

void ChestGame::ApplyUi() {
    SpinStock::Refill();
    ShowCounts();
}

void ChestGame::ShowCounts() {
    if (Text* spins = FirstChildLabel(spinsParent))
        spins->text(std::to_string(PlayerData::Spins()));
    // While coins fly in, their label counts up on its own.
    if (coinFlight && coinFlight->counting()) return;
    if (Text* coins = FirstChildLabel(coinsParent)) coins->text(FormatCoins(PlayerData::Coins()));
}

Routine ChestGame::SpinCheker() {
    co_await Wait::NextFrame();
    for (;;) {
        ApplyUi();
        AdManager* ads = Ads();
        if (ads && ads->canGiveReward()) {
            ads->ReportRewardIsGiven();
            PlayerData::Spins(PlayerData::Spins() + 1);
            ShowCounts();
        }
        co_await Wait::Seconds(1.0f);
    }
}

void ChestGame::OnChestRewarded(MiniGame_Reward* reward) {
    if (!reward) return;
    const int amount = reward->CoinRewardAmount;
    const int before = PlayerData::Coins();
    if (rewardText) rewardText->text("Got " + std::to_string(amount) + " Coins");
    PlayerData::Coins(before + amount);
    if (rewardPanel) rewardPanel->SetActive(true);
    Debug::Log(fmt::format("Chest prize {}: {} coins", reward->gameObject()->name(), amount));
    if (coinFlight && gameObject()->activeInHierarchy())
        coinFlight->Play(reward->transform(), before, PlayerData::Coins());
}

void ChestGame::WatchVideoButtonClick() {
    if (AdManager* ads = Ads()) ads->ShowRewardedVideoAd();
    StartCoroutine(callRv());
}

Routine ChestGame::callRv() {
    co_await Wait::Seconds(0.5f);
    if (AdManager* ads = Ads()) ads->LoadRewardedVideoAd();
}

void ChestGame::SecheualRV() {
    SpinStock::ScheduleReminders();
}

void ChestGame::OnRoundStarted() {
    ShowCounts();
    if (!controller || PlayerData::Spins() >= controller->GetCurrentRoundCost()) return;
    if (auto* intake = NotificationReciveChecking::Instance())
        for (int id = 9; id <= 12; ++id) intake->RemoveNotification(id);
    // Placed again at once: no wait in which leaving could lose them.
    SecheualRV();
}

void ChestGame::OnBackButtonClick() {
    if (haptics) haptics->FailureButton();
    if (AdManager* ads = Ads()) ads->ShowInterstitialAd();
    gameObject()->SetActive(false);
}

void ChestGame::LogEvent(const std::string& eventLog) {
    LogAnalyticsEvent(eventLog);
}
