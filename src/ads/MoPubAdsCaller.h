#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sdk/MediationSdk.h"

// The ad manager's adapter to the mediation network. It turns the ad manager's requests into
// network calls on the ad units at the current indices of its lists, logs the network's
// events and raises canGiveReward when a rewarded video has earned its reward. It never loads
// an ad by itself. The network's own start-up component initialises the network. An index
// outside its list is logged as an error and the call does nothing (a readiness query answers
// false).
class MoPubAdsCaller : public Component {
public:
    std::vector<std::string> bannerAdUId;
    std::vector<std::string> interstitialAdUId;
    std::vector<std::string> rewardedVideoAdId;
    int RvIndex = 0;
    int bannerIndex = 0;
    int interstitialIndex = 0;
    // The network's consent answers, refreshed when it has initialised (for inspection only).
    bool _canCollectPersonalInfo = false;
    MediationConsentStatus _currentConsentStatus = MediationConsentStatus::Unknown;
    bool _shouldShowConsentDialog = false;
    std::optional<bool> _isGdprApplicable;
    // A rewarded video earned its reward, not granted yet; the ad manager clears it.
    bool canGiveReward = false;

    bool isInterstitialReady() const;
    bool IsRVReady() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void RequestInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    void RequestRewardedVideo();
    bool IsRewardedVideoReady() const;
    void ShowRewardedVideo();
    // A banner at the top centre.
    void RequestShowBanner();
    void RequestShowBanner(MediationBannerPosition position);
    void DestroyBanner();

    // Network event handlers.
    void OnSdkInitializedEvent(const std::string& message);
    void OnBannerLoadedEvent(const std::string& adUnitId, float height);
    void OnBannerFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount);
    void OnImpressionTrackedEvent(const std::string& adUnitId, const ImpressionData& data);
    // Raised on one of the network's threads; only writes a log line.
    void OnImpressionTrackedEventBg(const std::string& adUnitId, const ImpressionData& data);

private:
    Routine StartUp();
    void AdFailed(const std::string& adUnitId, const std::string& action, const std::string& error);
    // The ad unit at the index in use; nullptr (logged as an error) when the list has none.
    const std::string* InterstitialUnit() const;
    const std::string* RewardedUnit() const;
    const std::string* BannerUnit() const;
    bool initSubscribed_ = false;
};
