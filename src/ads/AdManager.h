#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/NetworkOrder.h"
#include "ads/Sequence.h"
#include "platform/engine/Singleton.h"

class MoPubAdsCaller;
class ReviewManager;
namespace CoustomAdsScriptsByKZ {
class unityAds;
class AdFileDownloader;
}  // namespace CoustomAdsScriptsByKZ

// The one entry point through which every screen asks for ads and for the store's review.
// It sits on an object together with the two network adapters (MoPubAdsCaller, unityAds) and
// the remote settings (AdFileDownloader); that object survives scene loads and later copies
// of it are removed (Singlton). None of its operations waits for an ad.
class AdManager : public CoustomAdsScriptsByKZ::Singlton<AdManager>,
                  public CoustomAdsScriptsByKZ::NetworkOrder {
public:
    AdManager();
    ~AdManager() override;

    // Handed to the second network at its start-up.
    bool isTestMode = false;
    // The second network's game identifier.
    std::string unityId;
    std::string unityRewardedPlacementName = "rewardedVideo";
    std::string unityBannerPlacementName = "Banner";
    // The last connectivity probe ended without an error.
    bool isInternetWorking = false;
    // Network order: slot 0 is tried first.
    std::array<Sequence, 2> priority = {Sequence::ChartBoost, Sequence::Unity};
    MoPubAdsCaller* CBC = nullptr;
    CoustomAdsScriptsByKZ::unityAds* unityAds = nullptr;
    CoustomAdsScriptsByKZ::AdFileDownloader* fd = nullptr;
    // Interstitial requests since the last showing opportunity.
    int fCount = 0;
    // Created on the first review request.
    std::unique_ptr<ReviewManager> _reviewManager;

    void OnEnable() override;
    void Start() override;
    // Hands each earned reward to its asker, and drops (logged) those whose asker is gone.
    void Update() override;

    // Shows the top banner when it comes; the screen keeps its strip from now on.
    void ShowBannerAdTop();
    // Keeps the top banner's strip free on this screen (a banner that comes later moves
    // nothing).
    static void KeepBannerStrip();
    void ShowBannerAdBottom();
    void DestroyBanner();
    void LoadInterstitialAd();
    // Counts a request; every n-th one (n from the remote settings) shows an interstitial
    // from the first network in priority that has one.
    void ShowInterstitialAd();
    bool isInterstitialReady() const;
    void LoadRewardedVideoAd();
    // Shows a rewarded video from the first network in priority that has one, else counts
    // as one ShowInterstitialAd. The video's reward belongs to `asker`, the screen that asked
    // for it (nullptr: a caller that is no screen, the scripted player): only it is paid, and
    // once it is gone (destroyed) the reward is dropped with a log line.
    void ShowRewardedVideoAd(const Component* asker);
    bool isRewardedVideoReady() const;
    // A video that `asker` asked for has earned its reward and it has not been granted yet.
    // The screen calls ReportRewardIsGiven(asker) first and then grants it.
    bool canGiveReward(const Component* asker);
    void ReportRewardIsGiven(const Component* asker);
    // 1: mediation network first; anything else: second network first.
    void ChangePriority(int chartBoostFirst) override;
    void Switch();
    void RequestForReview();

private:
    // Who a rewarded video's reward belongs to.
    struct RewardOwner {
        const Component* who = nullptr;  // nullptr: no screen
        std::weak_ptr<char> alive;
        std::string what;  // its class, for the log
        bool gone() const { return who && alive.expired(); }
    };
    // Moves the networks' reward flags onto the asker of the video shown, then drops the
    // rewards whose asker is gone.
    void SortEarnedRewards();
    RewardOwner videoAsker_;
    std::vector<RewardOwner> earned_;

    enum class AdKind { Interstitial, RewardedVideo };
    // Shows through the first network in priority that has the kind ready.
    bool ShowByPriority(AdKind kind);
    Routine RequestReview();
    // Probes connectivity for the object's whole life: once a second after the player's
    // consent, while a probe address is set.
    Routine CheckInternetConnection();
};
