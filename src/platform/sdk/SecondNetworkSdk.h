#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The second ad network as the game sees it: placements that the network loads by itself once
// initialised, is-ready and show per placement (or its default placement), a listener for
// the outcome, and a banner. Everything happens on the main thread. The game calls
// SecondNetworkSdk; a network implements SecondNetwork and the app installs it
// (platform/sim holds the stand-in).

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

// What the second network implements.
class SecondNetwork {
public:
    virtual ~SecondNetwork() = default;
    virtual void AddListener(SecondNetworkListener* listener) = 0;
    virtual void RemoveListener(SecondNetworkListener* listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId) = 0;
    virtual bool BannerIsLoaded() = 0;
    virtual void LoadBanner(const std::string& placementId, SecondBannerLoadOptions options) = 0;
    virtual void SetBannerPosition(SecondBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId, SecondBannerShowOptions options) = 0;
    virtual void HideBanner(bool destroy) = 0;
};

// The game's calls to the installed second network.
class SecondNetworkSdk {
public:
    // The placement shown when none is named (skippable video).
    static constexpr const char* kDefaultPlacement = "video";

    // The app installs the network before the first frame; it must outlive every call.
    static void Install(SecondNetwork* network);

    static void AddListener(SecondNetworkListener* listener) { Network().AddListener(listener); }
    static void RemoveListener(SecondNetworkListener* listener) {
        Network().RemoveListener(listener);
    }
    // Starts the network and the loading of every placement. An empty game identifier fails
    // with an error callback. Later calls are ignored.
    static void Initialize(const std::string& gameId, bool testMode) {
        Network().Initialize(gameId, testMode);
    }
    static bool isInitialized() { return Network().isInitialized(); }

    static bool IsReady() { return IsReady(kDefaultPlacement); }
    static bool IsReady(const std::string& placementId) { return Network().IsReady(placementId); }
    static void Show() { Show(kDefaultPlacement); }
    static void Show(const std::string& placementId) { Network().Show(placementId); }

    struct Banner {
        static bool isLoaded() { return Network().BannerIsLoaded(); }
        // The callbacks come on a later frame.
        static void Load(const std::string& placementId, SecondBannerLoadOptions options = {}) {
            Network().LoadBanner(placementId, std::move(options));
        }
        static void SetPosition(SecondBannerPosition position) {
            Network().SetBannerPosition(position);
        }
        static void Show(const std::string& placementId, SecondBannerShowOptions options = {}) {
            Network().ShowBanner(placementId, std::move(options));
        }
        static void Hide(bool destroy = false) { Network().HideBanner(destroy); }
    };

private:
    // Throws std::logic_error while none is installed.
    static SecondNetwork& Network();
};
