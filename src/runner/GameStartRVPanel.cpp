/*
 * Hides the offer's button at start unless a rewarded video is ready, and again once it is
 * clicked. From then on LateUpdate polls the ad manager for a reward meant for this panel.
 */
#include "runner/GameStartRVPanel.h"

#include "ads/AdManager.h"
#include "platform/engine/GameObject.h"

void GameStartRVPanel::MakeControllerOn() {
    if (RvButton) RvButton->SetActive(false);
}

void GameStartRVPanel::OnRvButtonClick() {
    if (RvButton) RvButton->SetActive(false);
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideoAd(this);
}

Routine GameStartRVPanel::GiveReward() {
    co_await Wait::Seconds(0.5f);
    if (AdManager* ads = AdManager::Instance()) ads->LoadRewardedVideoAd();
}

void GameStartRVPanel::Start() {
    AdManager* ads = AdManager::Instance();
    // A missing ad manager counts as no video ready.
    if (!(ads && ads->isRewardedVideoReady()) && RvButton) RvButton->SetActive(false);
}

void GameStartRVPanel::LateUpdate() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->canGiveReward(this)) return;
    // Reported in the frame the reward is seen, ahead of the half-second wait in GiveReward.
    ads->ReportRewardIsGiven(this);
    StartCoroutine(GiveReward());
}
