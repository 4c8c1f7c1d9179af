#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/sdk/SecondNetworkSdk.h"

namespace CoustomAdsScriptsByKZ {

// The ad manager's adapter to the second network, and the network's listener. It starts the
// network with the ad manager's game identifier and test mode, shows interstitials on the
// default placement and rewarded videos on the ad manager's rewarded placement, and raises
// canGiveUnityReward when a rewarded video was watched to the end. The network loads its
// placements by itself. Its banner operations are not used by the ad manager.
class unityAds : public Component, public SecondNetworkListener {
public:
    // A rewarded video was watched to the end, not granted yet; the ad manager clears it.
    bool canGiveUnityReward = false;
    // A banner load has been asked for and has not failed.
    bool isBannerRequested = false;

    bool isUnityinterstitialLoaded() const;
    bool isUnityRewardedVideoReady() const;
    bool isUnityBannerReady() const;

    void Start() override;
    void OnDestroy() override;

    void ShowUnityInterStitial();
    void ShowRewardedVideo();
    void LoadBanner();
    void bannerLoadError(std::string message);
    void ShowBanner(bool isTop);
    void showBannerTop();
    void ShowBannerBotom();
    void destroyBanner();

    // Listener callbacks.
    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, ShowResult showResult) override;

private:
    void ShowBannerAt(SecondBannerPosition position);
    bool listening_ = false;
};

}  // namespace CoustomAdsScriptsByKZ
