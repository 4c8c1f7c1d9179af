#include "runner/GameCompleteUIPanel.h"

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/sdk/RewardShowing.h"
#include "platform/services/Random.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace {
void Show(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GameCompleteUIPanel::SetReward(int amount) {
    reward = amount;
    armed_ = true;
    rewardPaid_ = false;
    doubled_ = false;
    if (rewardTxt) rewardTxt->text("Reward :" + FormatCoins(reward));
}

int GameCompleteUIPanel::Owed() const {
    return armed_ && !rewardPaid_ && !isLose ? reward : 0;
}

// One payment per level end: a second click, a video finished after the collect or the
// button that leaves afterwards must not pay coins that were never earned.
void GameCompleteUIPanel::Settle(PrefBatch& batch) {
    const int owed = Owed();
    if (owed > 0) batch.SetInt(PlayerData::kCoinsKey, SaturatingAdd(PlayerData::Coins(), owed));
    if (armed_) rewardPaid_ = true;
}

void GameCompleteUIPanel::OnCollectButtonClick() {
    PrefBatch pay;
    Settle(pay);
    if (!pay.empty()) PlayerData::Write(pay);
    reward = 10 * Random::Range(5, 15);
    Show(X2Panel, false);
}

void GameCompleteUIPanel::ButtonClick2X() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideoAd(this);
    LogAnalyticsEvent("ButtonClick2X");
}

Routine GameCompleteUIPanel::GiveReward() {
    // Doubled as the video's reward comes, so that a way off the card in the next half
    // second pays the doubled reward; a second video doubles nothing more.
    if (!rewardPaid_ && !doubled_) {
        doubled_ = true;
        reward = SaturatingAdd(reward, reward);
    }
    co_await Wait::Seconds(0.5f);
    if (rewardPaid_) co_return;
    if (explosion) explosion->Play();
    OnCollectButtonClick();
}

void GameCompleteUIPanel::OnEnable() {
    SoundManager::Other(9);
    // The level's coins are on the card.
    RewardShowing::Hold(RewardShowing::kPrizeSeconds);
    if (isLose) {
        Show(X2Panel, false);
        if (TitleTxt) TitleTxt->text("TryAgian");
    } else {
        if (TitleTxt) TitleTxt->text("Comlete");
        Show(X2Panel, !rewardPaid_);
    }
    Show(LoseNote, isLose);
    Show(wonPicture, !isLose);
    Show(lostPicture, isLose);
    Show(localPanel, true);
    AdManager* ads = AdManager::Instance();
    const bool videoReady = ads && ads->isRewardedVideoReady();
    Show(collectButton, !videoReady);
    Show(RvButtons, videoReady);
    if (ads) ads->RequestForReview();
}

void GameCompleteUIPanel::LateUpdate() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->canGiveReward(this)) return;
    ads->ReportRewardIsGiven(this);
    StartCoroutine(GiveReward());
}
