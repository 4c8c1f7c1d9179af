/*
 * Chooses which ad network shows an ad, limits how often interstitials appear, and keeps each
 * earned reward for the component that asked for the video. Show requests go through
 * ShowByPriority, which tries the networks in the current order. The networks raise reward flags
 * that SortEarnedRewards turns into entries of earned_, each frame and before every query, and an
 * asker checks canGiveReward and then calls ReportRewardIsGiven to use its entry up. Two routines
 * run beside this: an endless connectivity check and the store review flow.
 */
#include "ads/AdManager.h"

#include <algorithm>

#include "ads/AdFileDownloader.h"
#include "ads/MoPubAdsCaller.h"
#include "ads/unityAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/sdk/ReviewSdk.h"
#include "platform/services/ConnectivityProbe.h"
#include "platform/services/Log.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebRequest.h"
#include "state/Settings.h"

using CoustomAdsScriptsByKZ::AdFileDownloader;

namespace {
// Built outside the routine: this compiler destroys a capturing lambda written inside a
// co_await expression twice.
WaitAwaiter UntilDone(std::shared_ptr<ReviewOperation> operation) {
    // The lambda holds its own shared_ptr, so the operation stays alive for as long as it is being
    // waited on.
    return Wait::Until([operation] { return operation->isDone(); });
}
}  // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// Any of these may be absent from the object, so each use elsewhere checks its pointer first.
void AdManager::OnEnable() {
    CBC = gameObject()->GetComponent<MoPubAdsCaller>();
    unityAds = gameObject()->GetComponent<CoustomAdsScriptsByKZ::unityAds>();
    fd = gameObject()->GetComponent<AdFileDownloader>();
}

void AdManager::Start() {
    StartCoroutine(CheckInternetConnection());
}

void AdManager::KeepBannerStrip() {
    Canvas::ReserveInsets(Canvas::kBannerStrip, 0);
}

void AdManager::ShowBannerAdTop() {
    // The strip is reserved before the checks, so the layout is the same whether or not a banner
    // is requested.
    KeepBannerStrip();
    // Frequency() is more than a getter: while no settings are in, it returns 0 and may start a
    // download of them.
    if (fd && fd->Frequency() != 0 && CBC) CBC->RequestShowBanner();
}

void AdManager::ShowBannerAdBottom() {}

void AdManager::DestroyBanner() {
    if (CBC) CBC->DestroyBanner();
}

void AdManager::LoadInterstitialAd() {
    if (fd && fd->Frequency() != 0 && CBC) CBC->RequestInterstitial();
}

void AdManager::ShowInterstitialAd() {
    if (!fd || fd->Frequency() == 0) return;
    ++fCount;
    // With a frequency of 3, the first two calls stop here and the third goes on. Calls made while
    // the frequency is 0 returned earlier and are not counted.
    if (fCount < fd->Frequency()) return;
    // Reset before the attempt, so a turn on which no network has an ad ready is used up all the
    // same.
    fCount = 0;
    try {
        ShowByPriority(AdKind::Interstitial);
    } catch (const std::exception& e) {
        Debug::Log(std::string("ShowInterstial _") + e.what());
    }
}

// Says only that a network has an ad loaded; ShowInterstitialAd may still hold it back because of
// the frequency.
bool AdManager::isInterstitialReady() const {
    if (CBC && CBC->IsInterstitialReady()) return true;
    return unityAds && unityAds->isUnityinterstitialLoaded();
}

void AdManager::LoadRewardedVideoAd() {
    if (CBC) CBC->RequestRewardedVideo();
}

void AdManager::Update() {
    SortEarnedRewards();
}

void AdManager::ShowRewardedVideoAd(const Component* asker) {
    // A reward already earned belongs to the asker of its own video, not to this one.
    SortEarnedRewards();
    // With no rewarded video ready, an interstitial is tried instead, under its usual frequency
    // count. videoAsker_ is left alone, so this request earns no reward.
    if (!ShowByPriority(AdKind::RewardedVideo)) {
        ShowInterstitialAd();
        return;
    }
    // The watch on the alive token lets a later check see that the asker is gone without touching
    // it. The type name is taken now because a destroyed asker cannot be asked for it.
    videoAsker_ = {asker, asker ? asker->aliveToken().Watch() : std::weak_ptr<char>(),
                   asker ? asker->TypeName() : ""};
}

bool AdManager::isRewardedVideoReady() const {
    if (CBC && CBC->IsRewardedVideoReady()) return true;
    return unityAds && unityAds->isUnityRewardedVideoReady();
}

void AdManager::SortEarnedRewards() {
    // Both networks' flags stand for the one video that was showing.
    const bool earned = (CBC && CBC->canGiveReward) || (unityAds && unityAds->canGiveUnityReward);
    // Clearing both flags makes repeated calls harmless: one video adds one entry, even if both
    // flags were up.
    if (CBC) CBC->canGiveReward = false;
    if (unityAds) unityAds->canGiveUnityReward = false;
    if (earned) earned_.push_back(videoAsker_);
    // Owners are compared by address, and a new component could be given the address of a
    // destroyed one, so dead entries are dropped before anyone looks for theirs.
    std::erase_if(earned_, [](const RewardOwner& owner) {
        if (!owner.gone()) return false;
        Debug::LogWarning("A rewarded video's reward is dropped: the " + owner.what +
                          " that asked for it is gone");
        return true;
    });
}

// Asking does not use the reward up: this stays true until ReportRewardIsGiven removes the entry.
bool AdManager::canGiveReward(const Component* asker) {
    SortEarnedRewards();
    return std::any_of(earned_.begin(), earned_.end(),
                       [asker](const RewardOwner& owner) { return owner.who == asker; });
}

void AdManager::ReportRewardIsGiven(const Component* asker) {
    SortEarnedRewards();
    auto it = std::find_if(earned_.begin(), earned_.end(),
                           [asker](const RewardOwner& owner) { return owner.who == asker; });
    // Removes one entry only, so an asker with two earned videos reports twice. Without an entry
    // the call changes nothing.
    if (it != earned_.end()) earned_.erase(it);
}

// Only 1 puts ChartBoost first; 0 or any other number puts Unity first.
void AdManager::ChangePriority(int chartBoostFirst) {
    if (chartBoostFirst == 1) {
        priority = {Sequence::ChartBoost, Sequence::Unity};
    } else {
        priority = {Sequence::Unity, Sequence::ChartBoost};
    }
}

void AdManager::Switch() {
    std::swap(priority[0], priority[1]);
}

void AdManager::RequestForReview() {
    try {
        StartCoroutine(RequestReview());
    } catch (...) {
    }
}

// Shows the first ad that is ready, in priority order, and passes over a network whose component
// is absent. False means nothing was shown, which ShowRewardedVideoAd uses to fall back.
bool AdManager::ShowByPriority(AdKind kind) {
    const bool rewarded = kind == AdKind::RewardedVideo;
    for (Sequence slot : priority) {
        if (slot == Sequence::ChartBoost && CBC) {
            if (rewarded ? CBC->IsRewardedVideoReady() : CBC->IsInterstitialReady()) {
                rewarded ? CBC->ShowRewardedVideo() : CBC->ShowInterstitial();
                return true;
            }
        } else if (slot == Sequence::Unity && unityAds) {
            if (rewarded ? unityAds->isUnityRewardedVideoReady()
                         : unityAds->isUnityinterstitialLoaded()) {
                rewarded ? unityAds->ShowRewardedVideo() : unityAds->ShowUnityInterStitial();
                return true;
            }
        }
    }
    return false;
}

Routine AdManager::RequestReview() {
    // Made at the first request and kept for later ones.
    if (!_reviewManager) _reviewManager = std::make_unique<ReviewManager>();
    std::shared_ptr<ReviewOperation> requestFlowOperation = _reviewManager->RequestReviewFlow();
    co_await UntilDone(requestFlowOperation);
    // The result is read only once the request has finished without error; otherwise the routine
    // ends and no review is launched.
    if (requestFlowOperation->error() != ReviewErrorCode::NoError) {
        Debug::LogError(std::string("mymy requestFlowOperation ") +
                        ToString(requestFlowOperation->error()));
        co_return;
    }
    ReviewInfo playReviewInfo = requestFlowOperation->result();
    std::shared_ptr<ReviewOperation> launchFlowOperation =
        _reviewManager->LaunchReviewFlow(playReviewInfo);
    co_await UntilDone(launchFlowOperation);
    if (launchFlowOperation->error() != ReviewErrorCode::NoError) {
        Debug::LogError(std::string("mymy launchFlowOperation ") +
                        ToString(launchFlowOperation->error()));
    }
}

// The next probe starts a second after the previous one has finished, so probes never overlap: one
// that takes 3 seconds makes the round about 4.
Routine AdManager::CheckInternetConnection() {
    for (;;) {
        // Nothing is probed before consent or without a probe address; what was last known
        // stays as it is.
        std::shared_ptr<WebRequest> request =
            Settings::mayUseNetwork() ? StartConnectivityProbe() : nullptr;
        if (!request) {
            co_await Wait::Seconds(1.0f);
            continue;
        }
        co_await Wait::Request(request);
        isInternetWorking = request->result() == WebResult::Success;
        if (isInternetWorking)
            WebFailureLog::Worked("Connectivity probe");
        else
            WebFailureLog::Failed("Connectivity probe", request->error());
        co_await Wait::Seconds(1.0f);
        request.reset();
    }
}
