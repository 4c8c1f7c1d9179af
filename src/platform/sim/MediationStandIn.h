#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/MediationSdk.h"

// The stand-in of the mediation network: it loads an ad after the "mediation" load delay with
// the "mediation" fill rate (AdNetworkSettings), shows full-screen ads and its banner through
// the AdOverlay and advances in AdOverlay::Tick. Its controls are for the app, the scripted
// player and tests; the game only sees MediationSdk.
class MediationStandIn {
public:
    // The network to install into MediationSdk.
    static MediationNetwork& network();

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
