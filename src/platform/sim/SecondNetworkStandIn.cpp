/*
 * Simulates an ad network whose placements and banner load on timers and whose outcomes reach the
 * game through listeners and callbacks. StandInNetwork takes the game's calls,
 * SecondNetworkStandIn takes the controls, and both work on one State, with Tick moving time on. A
 * placement goes from loading to ready, to showing when Show succeeds, and back to loading when
 * the overlay closes it. Loading waits until Initialize has been given a game identifier, while
 * listeners may be added earlier. Load results are reported from Tick, but Show and the banner's
 * show and hide report within the call itself.
 */
#include "platform/sim/SecondNetworkStandIn.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/engine/GuardedCall.h"
#include "platform/sim/AdNetworkSettings.h"
#include "platform/sim/AdOverlay.h"
#include "platform/sim/FillDecider.h"
#include "platform/sim/PendingLoad.h"

namespace {

constexpr const char* kNetwork = "second";

struct Placement {
    bool rewarded = false;
    PendingLoad load;
    bool ready = false;
};

struct BannerState {
    bool loaded = false;
    PendingLoad load;
    SecondBannerLoadOptions options;
    std::optional<SecondBannerPosition> position;
    bool shown = false;
    SecondBannerShowOptions showOptions;
};

struct State {
    // Borrowed pointers: a listener has to be removed before it is destroyed, or Notify would call
    // through a dangling pointer.
    std::vector<SecondNetworkListener*> listeners;
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    int initializeCalls = 0;
    std::map<std::string, Placement> placements;
    BannerState banner;
    int bannerLoads = 0;
    int bannerShows = 0;
    FillDecider fill;
    // Callbacks due on the next frame (a failed initialisation, an unready banner).
    std::vector<std::function<void()>> deferred;

    // Reset assigns a new State, so this also brings the two default placements back and drops
    // added ones.
    State() { DefaultPlacements(); }
    void DefaultPlacements() {
        placements.clear();
        placements[SecondNetworkSdk::kDefaultPlacement] = Placement{false};
        placements["rewardedVideo"] = Placement{true};
    }
};

State& S() {
    static State state;
    return state;
}

AdNetworkSettings Settings() {
    return AdNetworkSettings::Read(kNetwork);
}

// The label is passed as a lambda, so text such as "Second network: OnAdsReady" is built only if
// CallGuarded asks for it.
template <class F>
void Guarded(const char* what, F&& f) {
    CallGuarded(std::forward<F>(f), [&] { return fmt::format("Second network: {}", what); });
}

// Calls every listener still registered, on a copy so that listeners may come and go.
template <class F>
void Notify(const char* what, F&& f) {
    std::vector<SecondNetworkListener*> copy = S().listeners;
    for (SecondNetworkListener* l : copy) {
        auto& now = S().listeners;
        // A listener removed earlier in this round may already be destroyed, so its pointer is
        // looked up in the live list before it is used. One added during the round is first called
        // for the next event.
        if (std::find(now.begin(), now.end(), l) == now.end()) continue;
        Guarded(what, [&] { f(*l); });
    }
}

void StartLoad(Placement& p) {
    p.load.Start(Settings().loadDelay);
}

}  // namespace

namespace {
// The network the game calls through SecondNetworkSdk.
class StandInNetwork final : public SecondNetwork {
public:
    void AddListener(SecondNetworkListener* listener) override;
    void RemoveListener(SecondNetworkListener* listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() override;
    bool IsReady(const std::string& placementId) override;
    void Show(const std::string& placementId) override;
    bool BannerIsLoaded() override;
    void LoadBanner(const std::string& placementId, SecondBannerLoadOptions options) override;
    void SetBannerPosition(SecondBannerPosition position) override;
    void ShowBanner(const std::string& placementId, SecondBannerShowOptions options) override;
    void HideBanner(bool destroy) override;
};
}  // namespace

SecondNetwork& SecondNetworkStandIn::network() {
    static StandInNetwork network;
    return network;
}

void StandInNetwork::AddListener(SecondNetworkListener* listener) {
    auto& ls = S().listeners;
    // A null or repeated pointer is ignored, so a listener hears an event once and a single
    // RemoveListener is enough.
    if (listener && std::find(ls.begin(), ls.end(), listener) == ls.end()) ls.push_back(listener);
}

void StandInNetwork::RemoveListener(SecondNetworkListener* listener) {
    std::erase(S().listeners, listener);
}

void StandInNetwork::Initialize(const std::string& gameId, bool testMode) {
    State& s = S();
    ++s.initializeCalls;
    if (s.initialized) return;
    if (gameId.empty()) {
        // Queued for the next Tick so that the error does not arrive inside Initialize. The
        // network stays uninitialised, so a later call with an identifier can still start it.
        s.deferred.push_back([] {
            Notify("OnAdsDidError", [](SecondNetworkListener& l) {
                l.OnAdsDidError("Initialization failed: no game identifier");
            });
        });
        return;
    }
    s.initialized = true;
    s.gameId = gameId;
    s.testMode = testMode;
    for (auto& [name, p] : s.placements) StartLoad(p);
}

bool StandInNetwork::isInitialized() {
    return S().initialized;
}

bool StandInNetwork::IsReady(const std::string& placementId) {
    auto it = S().placements.find(placementId);
    return S().initialized && it != S().placements.end() && it->second.ready;
}

void StandInNetwork::Show(const std::string& placementId) {
    // A failed show sends two events, the error with its reason and then a finish with
    // ShowResult::Failed, so code that waits only for OnAdsDidFinish gets its answer too.
    auto fail = [&](const std::string& why) {
        Notify("OnAdsDidError", [&](SecondNetworkListener& l) { l.OnAdsDidError(why); });
        Notify("OnAdsDidFinish", [&](SecondNetworkListener& l) {
            l.OnAdsDidFinish(placementId, ShowResult::Failed);
        });
    };
    auto it = S().placements.find(placementId);
    if (!IsReady(placementId)) {
        fail("Placement " + placementId + " is not ready");
        return;
    }
    Placement& p = it->second;
    bool shown = AdOverlay::ShowFullScreen(
        p.rewarded ? AdOverlay::Kind::Rewarded : AdOverlay::Kind::Interstitial, kNetwork,
        Settings().videoLength, [placementId](bool watched) {
            // The placement is looked up again by its copied identifier, because Reset may have
            // replaced the map while the ad was up. Its next load starts before the listeners hear
            // the result.
            auto found = S().placements.find(placementId);
            if (found != S().placements.end()) StartLoad(found->second);
            ShowResult result = watched ? ShowResult::Finished : ShowResult::Skipped;
            Notify("OnAdsDidFinish",
                   [&](SecondNetworkListener& l) { l.OnAdsDidFinish(placementId, result); });
        });
    if (!shown) {
        fail("Another ad is showing");
        return;
    }
    // Cleared only once the overlay has accepted the ad; when another ad is up, the loaded one
    // stays ready for a later try.
    p.ready = false;
    Notify("OnAdsDidStart", [&](SecondNetworkListener& l) { l.OnAdsDidStart(placementId); });
}

bool StandInNetwork::BannerIsLoaded() {
    return S().banner.loaded;
}

void StandInNetwork::LoadBanner(const std::string& placementId, SecondBannerLoadOptions options) {
    State& s = S();
    ++s.bannerLoads;
    if (!s.initialized) {
        auto onError = options.errorCallback;
        s.deferred.push_back([onError] {
            if (onError) Guarded("the banner error callback", [&] { onError("not initialized"); });
        });
        return;
    }
    (void)placementId;
    // A call made while a load is under way restarts the delay and replaces the callbacks, so the
    // earlier ones are not called.
    s.banner.load.Start(Settings().loadDelay);
    s.banner.options = std::move(options);
}

void StandInNetwork::SetBannerPosition(SecondBannerPosition position) {
    S().banner.position = position;
}

void StandInNetwork::ShowBanner(const std::string& placementId, SecondBannerShowOptions options) {
    State& s = S();
    (void)placementId;
    if (!s.banner.loaded) return;
    ++s.bannerShows;
    s.banner.shown = true;
    s.banner.showOptions = std::move(options);
    AdOverlay::ShowBanner(
        kNetwork, AdOverlay::AtTop(s.banner.position.value_or(SecondBannerPosition::BottomCenter)));
    if (s.banner.showOptions.showCallback) {
        Guarded("the banner show callback", s.banner.showOptions.showCallback);
    }
}

void StandInNetwork::HideBanner(bool destroy) {
    State& s = S();
    if (s.banner.shown) {
        // Another network's banner may have taken the overlay since, and that one must stay up.
        if (AdOverlay::banner().network == kNetwork) AdOverlay::HideBanner();
        // Cleared before the callback runs, so hiding again from inside it does not call it a
        // second time.
        s.banner.shown = false;
        if (s.banner.showOptions.hideCallback) {
            Guarded("the banner hide callback", s.banner.showOptions.hideCallback);
        }
    }
    if (destroy) {
        s.banner.loaded = false;
        // Cancels a load under way: Advance returns false from here on, and neither load callback
        // comes.
        s.banner.load.loading = false;
    }
}

void SecondNetworkStandIn::AddPlacement(const std::string& placementId, bool rewarded) {
    Placement& p = S().placements[placementId];
    p.rewarded = rewarded;
    // A placement added before Initialize starts loading there. Naming an existing one that is
    // ready or loading changes only its rewarded flag.
    if (S().initialized && !p.ready && !p.load.loading) StartLoad(p);
}

std::string SecondNetworkStandIn::gameId() {
    return S().gameId;
}
bool SecondNetworkStandIn::testMode() {
    return S().testMode;
}
int SecondNetworkStandIn::initializeCalls() {
    return S().initializeCalls;
}
int SecondNetworkStandIn::bannerLoadRequests() {
    return S().bannerLoads;
}
int SecondNetworkStandIn::bannerShows() {
    return S().bannerShows;
}
std::optional<SecondBannerPosition> SecondNetworkStandIn::bannerPosition() {
    return S().banner.position;
}
int SecondNetworkStandIn::listenerCount() {
    return static_cast<int>(S().listeners.size());
}

void SecondNetworkStandIn::SetFill(std::optional<bool> fill) {
    S().fill.Force(fill);
}

void SecondNetworkStandIn::Tick(float dt) {
    State& s = S();
    // The list is moved out before it is run, so a callback that queues another leaves it to the
    // next Tick.
    std::vector<std::function<void()>> deferred = std::move(s.deferred);
    s.deferred.clear();
    for (auto& f : deferred) f();

    // Results are gathered here and announced after the loads are settled, because a listener may
    // call Show or AddPlacement and change the placements while the loop is walking them.
    std::vector<std::pair<std::string, bool>> done;  // placement, filled
    for (auto& [name, p] : s.placements) {
        // With a delay of 0.5 seconds and ticks of 0.2, the time left goes 0.3, 0.1, -0.1, so the
        // third tick completes the load.
        if (!p.load.Advance(dt)) continue;
        if (s.fill.Next(Settings().fillRate)) {
            p.ready = true;
            done.emplace_back(name, true);
        } else {
            StartLoad(p);  // the network tries again by itself
            done.emplace_back(name, false);
        }
    }
    bool bannerDone = false, bannerFilled = false;
    SecondBannerLoadOptions bannerOptions;
    if (s.banner.load.Advance(dt)) {
        bannerDone = true;
        bannerFilled = s.fill.Next(Settings().fillRate);
        s.banner.loaded = bannerFilled;
        // Taken out before the load callbacks run, so one that calls LoadBanner again can store
        // new options for the next load.
        bannerOptions = std::move(s.banner.options);
        s.banner.options = {};
    }

    for (auto& [placement, filled] : done) {
        // clang before 16 cannot capture a structured binding in a lambda: a plain name.
        const std::string& name = placement;
        if (filled) {
            Notify("OnAdsReady", [&](SecondNetworkListener& l) { l.OnAdsReady(name); });
        } else {
            Notify("OnAdsDidError", [&](SecondNetworkListener& l) {
                l.OnAdsDidError("No fill for placement " + name);
            });
        }
    }
    if (bannerDone) {
        if (bannerFilled && bannerOptions.loadCallback) {
            Guarded("the banner load callback", bannerOptions.loadCallback);
        } else if (!bannerFilled && bannerOptions.errorCallback) {
            Guarded("the banner error callback", [&] { bannerOptions.errorCallback("No fill"); });
        }
    }
}

void SecondNetworkStandIn::Reset() {
    S() = State();
}
