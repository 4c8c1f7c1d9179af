#pragma once
#include <optional>
#include <string>

#include "platform/sdk/SecondNetworkSdk.h"

// The stand-in of the second network: it loads a placement after the "second" load delay
// with the "second" fill rate (AdNetworkSettings), retries a placement that got no ad after
// the same delay, loads it again after it was shown, shows through the AdOverlay and
// advances in AdOverlay::Tick. Its controls are for the app, the scripted player and tests;
// the game only sees SecondNetworkSdk.
class SecondNetworkStandIn {
public:
    // The network to install into SecondNetworkSdk.
    static SecondNetwork& network();

    // The placements the game has with the network: the default one and "rewardedVideo"
    // (a rewarded one, not skippable) unless more are added.
    static void AddPlacement(const std::string& placementId, bool rewarded);
    static std::string gameId();
    static bool testMode();
    static int initializeCalls();
    static int bannerLoadRequests();
    static int bannerShows();
    static std::optional<SecondBannerPosition> bannerPosition();
    static int listenerCount();

    // Every load fills (true), none does (false) or the fill rate decides (nullopt).
    static void SetFill(std::optional<bool> fill);
    static void Tick(float dt);
    static void Reset();
};
