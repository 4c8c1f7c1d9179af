#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The second ad network as the game sees it: placements that the network loads by itself once
// initialised, is-ready and show per placement (or its default placement), a listener for
// the outcome, and a banner. This stand-in loads a placement after the "second" load delay
// with the "second" fill rate (AdNetworkSettings), retries a placement that got no ad after
// the same delay, loads it again after it was shown, shows through the AdOverlay and
// advances in AdOverlay::Tick. Everything happens on the main thread.

enum class ShowResult { Failed, Skipped, Finished };

const char* ToString(ShowResult result);

// Listener callbacks, in the order of the network's listener interface.
class SecondNetworkListener {
public:
    virtual ~SecondNetworkListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult showResult) = 0;
};

enum class SecondBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct SecondBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct SecondBannerShowOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

class SecondNetworkSdk {
public:
    // The placement shown when none is named (skippable video).
    static constexpr const char* kDefaultPlacement = "video";

    static void AddListener(SecondNetworkListener* listener);
    static void RemoveListener(SecondNetworkListener* listener);
    // Starts the network and the loading of every placement. An empty game identifier fails
    // with an error callback. Later calls are ignored.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();

    static bool IsReady();
    static bool IsReady(const std::string& placementId);
    static void Show();
    static void Show(const std::string& placementId);

    struct Banner {
        static bool isLoaded();
        // The callbacks come on a later frame.
        static void Load(const std::string& placementId, SecondBannerLoadOptions options = {});
        static void SetPosition(SecondBannerPosition position);
        static void Show(const std::string& placementId, SecondBannerShowOptions options = {});
        static void Hide(bool destroy = false);
    };

    // ---- stand-in controls ----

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
