/*
 * Pays coins for watched videos. A press only asks the ad manager to show one; the payment is made
 * in Cheker, a loop begun in Start that asks once a second whether a reward is due to this screen.
 * Both paths take the amount from NextAmount, and so from videoCount, and both check that the
 * coins have room for it. The coin label is refreshed through the coin-change event.
 */
#include "rewards/RewadedScene.h"

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "rewards/PurchaseNotice.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

void RewadedScene::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    OnCoinChange(0);
    if (Fill) Fill->fillAmount(0);
    PlayerData::ResigterOnCoinsChange(this, &RewadedScene::OnCoinChange);
}

void RewadedScene::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &RewadedScene::OnCoinChange);
}

void RewadedScene::OnCoinChange(int) {
    if (coinsText) coinsText->text(FormatCoins(PlayerData::Coins()));
}

void RewadedScene::Start() {
    StartCoroutine(Cheker());
    LogAnalyticsEvent("Rewarded_Video_scene");
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
}

void RewadedScene::OnWatchVideoButtonClick() {
    SoundManager::Click();
    // No video is offered that could not be paid.
    if (!CoinPurse::HasRoomFor(NextAmount())) {
        if (notice) notice->Show(CoinPurse::kFullText);
        return;
    }
    // Hidden at once against a second press; Cheker shows it again when it next finds a video
    // ready.
    if (RewardedVideoButton) RewardedVideoButton->gameObject()->SetActive(false);
    // Passing this object ties the reward to this screen; Cheker asks for it with the same
    // pointer.
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideoAd(this);
    StartCoroutine(callRv());
}

Routine RewadedScene::callRv() {
    // The next video is requested half a second after the current one was asked for.
    co_await Wait::Seconds(0.5f);
    if (AdManager* ads = AdManager::Instance()) ads->LoadRewardedVideoAd();
}

Routine RewadedScene::Cheker() {
    co_await Wait::NextFrame();
    for (;;) {
        AdManager* ads = AdManager::Instance();
        bool ready = ads && ads->isRewardedVideoReady();
        if (RewardedVideoButton) RewardedVideoButton->gameObject()->SetActive(ready);
        if (adNotLoaded) adNotLoaded->SetActive(!ready);
        // A reward the coins cannot take stays this screen's until they can.
        if (ads && ads->canGiveReward(this) && !CoinPurse::HasRoomFor(NextAmount())) {
            // The loop comes by every second, so a notice already up is left to run out instead of
            // being restarted each time.
            if (notice && !notice->showing()) notice->Show(CoinPurse::kFullText);
        } else if (ads && ads->canGiveReward(this)) {
            ads->ReportRewardIsGiven(this);
            if (ps) ps->Play();
            const int before = PlayerData::Coins();
            // The amount is read before videoCount goes up: with two videos paid, the third brings
            // 50 * 2 + 50 = 150.
            PlayerData::Coins(SaturatingAdd(before, NextAmount()));
            if (coinFlight)
                coinFlight->Play(ps ? ps->transform() : transform(), before, PlayerData::Coins());
            ++videoCount;
            // The fifth video gives 0.2 * 5, a full bar. The count returns to 0 only afterwards,
            // so the bar stays full until the next payment, which is 50 again and sets it to 0.2.
            if (Fill) Fill->fillAmount(amt * static_cast<float>(videoCount));
            if (videoCount == 5) videoCount = 0;
        }
        // Reached on every pass, paid or not, so the loop never runs without a pause.
        co_await Wait::Seconds(1.0f);
    }
}

void RewadedScene::OnBackButtonClick() {
    SoundManager::Click();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene("MainMenu");
}
