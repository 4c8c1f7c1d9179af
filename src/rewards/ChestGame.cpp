#include "rewards/ChestGame.h"

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"
#include "platform/sdk/RewardShowing.h"
#include "platform/services/Log.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "rewards/CounterLabel.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/SpinStock.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "rewards/minigame/TreasureHunt.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "state/TimeManager.h"

bool ChestGame::isRvAvialable() const {
    AdManager* ads = AdManager::Instance();
    return ads && ads->isRewardedVideoReady();
}

void ChestGame::OnEnable() {
    // The flag, the spins and their refill period in one commit.
    if (PlayerData::IsSpinsNotFirstTime() == 0) PlayerData::SeedStartingSpins();
    ShowCounts();
    // Before input can reach the panel's buttons.
    haptics = Haptics::On(gameObject());
    // The check ends whenever the panel is hidden, so every opening starts it again.
    StartCoroutine(SpinCheker());
}

void ChestGame::Start() {
    LogEvent("OPen_Chest_Game");
    if (AdManager* ads = AdManager::Instance()) {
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
        TakeVideoSpin();
        co_await Wait::Seconds(1.0f);
    }
}

void ChestGame::TakeVideoSpin() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->canGiveReward(this)) return;
    ads->ReportRewardIsGiven(this);
    PlayerData::Spins(SaturatingAdd(PlayerData::Spins(), 1));
    ShowCounts();
}

void ChestGame::OnDisable() {
    // A video watched from the buy pop-up and the panel closed before the check: the spin is
    // this panel's, paid as it closes.
    TakeVideoSpin();
}

void ChestGame::OnChestRewarded(MiniGame_Reward* reward) {
    if (!reward) return;
    const int amount = reward->CoinRewardAmount;
    const int before = PlayerData::Coins();
    if (rewardText) rewardText->text("Got " + std::to_string(amount) + " Coins");
    // The coins with the stake they clear, in one commit.
    PrefBatch pay;
    pay.SetInt(PlayerData::kCoinsKey, SaturatingAdd(before, amount));
    if (reward->ReleaseStake()) {
        const int stillOwed =
            SaturatingSub(PlayerData::GetInt(MiniGame_Reward::kPrizeOwedKey, 0), amount);
        if (stillOwed > 0)
            pay.SetInt(MiniGame_Reward::kPrizeOwedKey, stillOwed);
        else
            pay.DeleteKey(MiniGame_Reward::kPrizeOwedKey);
    }
    PlayerData::Write(pay);
    if (rewardPanel) rewardPanel->SetActive(true);
    Debug::Log(fmt::format("Chest prize {}: {} coins", reward->gameObject()->name(), amount));
    if (coinFlight && gameObject()->activeInHierarchy())
        coinFlight->Play(reward->transform(), before, PlayerData::Coins());
}

void ChestGame::PayOwedPrize() {
    const int owed = PlayerData::GetInt(MiniGame_Reward::kPrizeOwedKey, 0);
    if (owed <= 0) return;
    if (!CoinPurse::HasRoomFor(owed)) {
        Debug::Log(fmt::format("A chest's prize of {} coins stays owed: the coins are full", owed));
        return;
    }
    Debug::Log(fmt::format("A chest was paid for and not opened: {} coins paid now", owed));
    PlayerData::Write(PrefBatch()
                          .SetInt(PlayerData::kCoinsKey, SaturatingAdd(PlayerData::Coins(), owed))
                          .DeleteKey(MiniGame_Reward::kPrizeOwedKey));
}

void ChestGame::OnChestTapped(TreasureHunt_Slot* slot) {
    auto* hunt = controller ? dynamic_cast<TreasureHunt*>(controller->_Game) : nullptr;
    if (!hunt) return;
    // A round whose prize might not fit in the coins is not played: nothing is spent.
    if (hunt->CanOpen(slot) && !CoinPurse::HasRoomFor(hunt->LargestPrize())) {
        if (haptics) haptics->FailureButton();
        SoundManager::Other(8);
        if (notice) notice->Show(CoinPurse::kFullText);
        return;
    }
    hunt->OnSlotSelected(slot);
}

void ChestGame::WatchVideoButtonClick() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideoAd(this);
    StartCoroutine(callRv());
}

Routine ChestGame::callRv() {
    co_await Wait::Seconds(0.5f);
    if (AdManager* ads = AdManager::Instance()) ads->LoadRewardedVideoAd();
}

void ChestGame::SecheualRV() {
    SpinStock::ScheduleReminders();
}

void ChestGame::OnRoundStarted() {
    // A chest opens and pays.
    RewardShowing::Hold(RewardShowing::kPrizeSeconds);
    ShowCounts();
    if (!controller || PlayerData::Spins() >= controller->GetCurrentRoundCost()) return;
    SpinStock::CancelReminders();
    // Placed again at once: no wait in which leaving could lose them.
    SecheualRV();
}

void ChestGame::OnBackButtonClick() {
    if (haptics) haptics->FailureButton();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    gameObject()->SetActive(false);
}

void ChestGame::LogEvent(const std::string& eventLog) {
    LogAnalyticsEvent(eventLog);
}
