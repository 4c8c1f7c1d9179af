#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/LockedCallbackList.h"

// The ad mediation network as the game sees it: ads keyed by ad unit identifier, requested,
// queried for readiness and shown, with events for every outcome. Events come on the main
// thread, except OnImpressionTrackedEventBg, which is raised from a thread of the network's
// own. The game calls MediationSdk; a network implements MediationNetwork and the app
// installs it (platform/sim holds the stand-in).

enum class MediationBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// Size classes a banner may grow to.
enum class MediationMaxAdSize {
    Width300Height50,
    Width320Height50,
    Width728Height90,
    ScreenWidthHeight50,
    ScreenWidthHeight90,
    ScreenWidthHeight250
};

enum class MediationConsentStatus { Unknown, Denied, Consented };

const char* ToString(MediationConsentStatus status);

// What the network reports about one shown ad.
struct ImpressionData {
    std::string adUnitId;
    std::string adFormat;  // "Interstitial", "Rewarded Video" or "Banner"
    std::string networkName;
    double publisherRevenue = 0.0;
    // A one-line JSON form, as the network writes it in its reports.
    std::string ToString() const;
};

// One key/value a request may hand to the mediated networks.
struct MediationSetting {
    std::string network;
    std::string key;
    std::string value;
};

struct MediationSdkConfiguration {
    std::string adUnitId;  // any ad unit of the app
    bool allowLegitimateInterest = false;
};

// The network's answer about personal information, read after it has initialised.
struct MediationConsentState {
    bool canCollectPersonalInfo = true;
    MediationConsentStatus currentConsentStatus = MediationConsentStatus::Unknown;
    bool shouldShowConsentDialog = false;
    std::optional<bool> isGdprApplicable = false;
};

struct MediationEvents {
    CallbackList<const std::string&> OnSdkInitializedEvent;
    CallbackList<const std::string&, float> OnBannerLoadedEvent;
    CallbackList<const std::string&, const std::string&> OnBannerFailedEvent;
    CallbackList<const std::string&> OnInterstitialLoadedEvent;
    CallbackList<const std::string&, const std::string&> OnInterstitialFailedEvent;
    CallbackList<const std::string&> OnInterstitialShownEvent;
    CallbackList<const std::string&> OnInterstitialDismissedEvent;
    CallbackList<const std::string&> OnRewardedVideoLoadedEvent;
    CallbackList<const std::string&, const std::string&> OnRewardedVideoFailedEvent;
    CallbackList<const std::string&, const std::string&> OnRewardedVideoFailedToPlayEvent;
    CallbackList<const std::string&> OnRewardedVideoShownEvent;
    CallbackList<const std::string&> OnRewardedVideoClosedEvent;
    // ad unit, reward label, amount
    CallbackList<const std::string&, const std::string&, float> OnRewardedVideoReceivedRewardEvent;
    CallbackList<const std::string&, const ImpressionData&> OnImpressionTrackedEvent;
    LockedCallbackList<const std::string&, const ImpressionData&> OnImpressionTrackedEventBg;
};

// What a mediation network implements. It raises MediationSdk::events().
class MediationNetwork {
public:
    virtual ~MediationNetwork() = default;
    virtual void InitializeSdk(const MediationSdkConfiguration& configuration) = 0;
    virtual bool IsSdkInitialized() = 0;
    virtual void LoadPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
    virtual void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
    virtual void RequestRewardedVideo(const std::string& adUnitId,
                                      const std::vector<MediationSetting>& mediationSettings,
                                      const std::string& keywords,
                                      const std::string& userDataKeywords, double latitude,
                                      double longitude, const std::string& customerId) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId,
                                   const std::optional<std::string>& customData) = 0;
    virtual void RequestBanner(const std::string& adUnitId, MediationBannerPosition position,
                               MediationMaxAdSize maxAdSize, const std::string& keywords,
                               const std::string& userDataKeywords) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual bool CanCollectPersonalInfo() = 0;
    virtual MediationConsentStatus CurrentConsentStatus() = 0;
    virtual bool ShouldShowConsentDialog() = 0;
    virtual std::optional<bool> IsGdprApplicable() = 0;
};

// The game's calls to the installed mediation network.
class MediationSdk {
public:
    // The app installs the network before the first frame; it must outlive every call.
    static void Install(MediationNetwork* network);
    static MediationEvents& events();

    // Starts the network; OnSdkInitializedEvent follows on a later frame. Later calls are
    // ignored.
    static void InitializeSdk(const MediationSdkConfiguration& configuration) {
        Network().InitializeSdk(configuration);
    }
    static bool IsSdkInitialized() { return Network().IsSdkInitialized(); }
    static void LoadPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
        Network().LoadPluginsForAdUnits(adUnitIds);
    }

    static void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords = "",
                                      const std::string& userDataKeywords = "") {
        Network().RequestInterstitialAd(adUnitId, keywords, userDataKeywords);
    }
    static bool IsInterstitialReady(const std::string& adUnitId) {
        return Network().IsInterstitialReady(adUnitId);
    }
    static void ShowInterstitialAd(const std::string& adUnitId) {
        Network().ShowInterstitialAd(adUnitId);
    }

    static void RequestRewardedVideo(const std::string& adUnitId,
                                     const std::vector<MediationSetting>& mediationSettings = {},
                                     const std::string& keywords = "",
                                     const std::string& userDataKeywords = "",
                                     double latitude = 99999.0, double longitude = 99999.0,
                                     const std::string& customerId = "") {
        Network().RequestRewardedVideo(adUnitId, mediationSettings, keywords, userDataKeywords,
                                       latitude, longitude, customerId);
    }
    static bool HasRewardedVideo(const std::string& adUnitId) {
        return Network().HasRewardedVideo(adUnitId);
    }
    static void ShowRewardedVideo(const std::string& adUnitId,
                                  const std::optional<std::string>& customData = std::nullopt) {
        Network().ShowRewardedVideo(adUnitId, customData);
    }

    // The banner shows by itself once loaded.
    static void RequestBanner(const std::string& adUnitId, MediationBannerPosition position,
                              MediationMaxAdSize maxAdSize, const std::string& keywords = "",
                              const std::string& userDataKeywords = "") {
        Network().RequestBanner(adUnitId, position, maxAdSize, keywords, userDataKeywords);
    }
    static void DestroyBanner(const std::string& adUnitId) { Network().DestroyBanner(adUnitId); }

    static bool CanCollectPersonalInfo() { return Network().CanCollectPersonalInfo(); }
    static MediationConsentStatus CurrentConsentStatus() {
        return Network().CurrentConsentStatus();
    }
    static bool ShouldShowConsentDialog() { return Network().ShouldShowConsentDialog(); }
    static std::optional<bool> IsGdprApplicable() { return Network().IsGdprApplicable(); }

private:
    // Throws std::logic_error while none is installed.
    static MediationNetwork& Network();
};
