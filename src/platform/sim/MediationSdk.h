#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/sim/LockedCallbackList.h"

// The ad mediation network as the game sees it: ads keyed by ad unit identifier, requested,
// queried for readiness and shown, with events for every outcome. This stand-in loads an ad
// after the "mediation" load delay with the "mediation" fill rate (AdNetworkSettings), shows
// full-screen ads and its banner through the AdOverlay and advances in AdOverlay::Tick.
// Events come on the main thread, except OnImpressionTrackedEventBg, which is raised from a
// thread of the network's own.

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

class MediationSdk {
public:
    static MediationEvents& events();

    // Starts the network; OnSdkInitializedEvent follows on a later frame. Later calls are
    // ignored.
    static void InitializeSdk(const MediationSdkConfiguration& configuration);
    static bool IsSdkInitialized();
    static void LoadPluginsForAdUnits(const std::vector<std::string>& adUnitIds);

    static void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords = "",
                                      const std::string& userDataKeywords = "");
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitialAd(const std::string& adUnitId);

    static void RequestRewardedVideo(const std::string& adUnitId,
                                     const std::vector<MediationSetting>& mediationSettings = {},
                                     const std::string& keywords = "",
                                     const std::string& userDataKeywords = "",
                                     double latitude = 99999.0, double longitude = 99999.0,
                                     const std::string& customerId = "");
    static bool HasRewardedVideo(const std::string& adUnitId);
    static void ShowRewardedVideo(const std::string& adUnitId,
                                  const std::optional<std::string>& customData = std::nullopt);

    // The banner shows by itself once loaded.
    static void RequestBanner(const std::string& adUnitId, MediationBannerPosition position,
                              MediationMaxAdSize maxAdSize, const std::string& keywords = "",
                              const std::string& userDataKeywords = "");
    static void DestroyBanner(const std::string& adUnitId);

    static bool CanCollectPersonalInfo();
    static MediationConsentStatus CurrentConsentStatus();
    static bool ShouldShowConsentDialog();
    static std::optional<bool> IsGdprApplicable();

    // ---- stand-in controls ----

    // Every request the game made, in order (tests, the scene dump).
    struct Call {
        std::string what;  // "interstitial", "rewarded", "banner", "destroyBanner", "plugins"
        std::string adUnitId;
        std::string keywords;
        std::string userDataKeywords;
        std::vector<MediationSetting> mediationSettings;
        double latitude = 0.0;
        double longitude = 0.0;
        std::string customerId;
        MediationBannerPosition position = MediationBannerPosition::TopCenter;
        MediationMaxAdSize maxAdSize = MediationMaxAdSize::ScreenWidthHeight50;
        std::vector<std::string> adUnitIds;  // plugins
    };
    static const std::vector<Call>& calls();
    static int CountCalls(const std::string& what);
    // Ads still loading.
    static int loadsInFlight();
    static MediationSdkConfiguration configuration();
    // The custom data the last rewarded video was shown with.
    static std::optional<std::string> lastCustomData();

    // Every request fills (true), none does (false) or the fill rate decides (nullopt).
    static void SetFill(std::optional<bool> fill);
    static void SetConsentState(const MediationConsentState& state);
    // Advances loads by `dt` seconds; raises the events of what finished.
    static void Tick(float dt);
    // Waits for the impression threads started so far.
    static void JoinBackground();
    // Forgets everything (ads, calls, subscriptions, settings); joins the threads first.
    static void Reset();
};
