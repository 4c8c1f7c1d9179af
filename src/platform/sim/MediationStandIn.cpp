/*
 * Imitates the ad mediation network behind MediationSdk, with one shared State for the network
 * object and the MediationStandIn controls. A request is recorded and starts a timed load; Tick
 * advances the loads, decides which ones fill, updates the slots and the banner, and then raises
 * the events. Showing a full-screen ad uses up a ready slot and hands the overlay a callback that
 * raises the closing events. Each shown ad also reports an impression, once on the calling thread
 * and once on a new thread. State has no lock, so apart from those impression threads everything
 * must run on one thread.
 */
#include "platform/sim/MediationStandIn.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/GuardedCall.h"
#include "platform/services/BackgroundThread.h"
#include "platform/services/Log.h"
#include "platform/sim/AdNetworkSettings.h"
#include "platform/sim/AdOverlay.h"
#include "platform/sim/FillDecider.h"
#include "platform/sim/PendingLoad.h"

namespace {

constexpr const char* kNetwork = "mediation";
constexpr const char* kNoFill = "No fill";
// Only reported with OnBannerLoadedEvent; the overlay is not given a height.
constexpr float kBannerHeight = 50.0f;

enum class Format { Interstitial, Rewarded };

// One ad unit in one format. The fields are independent: an ad can be ready while a newer request
// for the same unit is still loading.
struct Slot {
    PendingLoad load;
    bool ready = false;
};

// The network has a single banner, either loading or shown, so a request for another ad unit
// replaces it.
struct BannerState {
    std::string adUnitId;
    PendingLoad load;
    bool shown = false;
    MediationBannerPosition position = MediationBannerPosition::TopCenter;
};

// A thread raising one background impression. The flag is shared with the worker, so it stays
// valid when the job moves within its vector, and it tells without blocking whether a join would
// be short.
struct BackgroundJob {
    BackgroundThread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

struct State {
    bool initialized = false;
    bool initPending = false;
    MediationSdkConfiguration configuration;
    MediationConsentState consent;
    // Keyed by format as well as ad unit, so the same identifier can hold an interstitial and a
    // rewarded video side by side.
    std::map<std::pair<Format, std::string>, Slot> slots;
    BannerState banner;
    // Shared by all formats, so the rate applies to the finished loads as one sequence. At 0.5, an
    // interstitial that gets nothing is followed by a rewarded video or banner that fills.
    FillDecider fill;
    std::vector<MediationStandIn::Call> calls;
    std::optional<std::string> lastCustomData;
    std::vector<BackgroundJob> background;

    ~State() { JoinAll(); }
    void JoinAll() {
        for (BackgroundJob& job : background)
            if (job.thread.joinable()) job.thread.join();
        background.clear();
    }
    // Collects the threads that have finished, without waiting for the others. Tick calls it,
    // which keeps the list from growing with every impression.
    void JoinFinished() {
        std::erase_if(background, [](BackgroundJob& job) {
            if (!job.done->load()) return false;
            if (job.thread.joinable()) job.thread.join();
            return true;
        });
    }
};

State& S() {
    static State state;
    return state;
}

// Asked for at each use instead of being kept in State: the load delay when a load starts, the
// fill rate when it ends and the video length when an ad is shown.
AdNetworkSettings Settings() {
    return AdNetworkSettings::Read(kNetwork);
}

// Every event in this file is raised through here, so that handlers run under CallGuarded with a
// message that names the event.
template <class F>
void Raise(const char* event, F&& raise) {
    CallGuarded(std::forward<F>(raise),
                [&] { return fmt::format("Mediation: a handler of {}", event); });
}

// The ad unit's slot for the format, or null while it was never requested.
Slot* FindSlot(Format format, const std::string& adUnitId) {
    // The lookup never creates a slot. The pointer stays valid while other slots are added,
    // because map elements do not move, but not after Reset.
    auto it = S().slots.find({format, adUnitId});
    return it == S().slots.end() ? nullptr : &it->second;
}

const char* FormatName(Format f) {
    return f == Format::Interstitial ? "Interstitial" : "Rewarded Video";
}

// Creates the slot on the first request. An ad that is already ready stays ready and can be shown
// while the new load runs.
void StartLoad(Format format, const std::string& adUnitId) {
    Slot& slot = S().slots[{format, adUnitId}];
    if (slot.load.loading) return;  // one load per ad unit at a time
    slot.load.Start(Settings().loadDelay);
}

// Raises the impression event on the calling thread first and only then starts the thread for the
// background event. Both receive the same data.
void TrackImpression(const std::string& adUnitId, const char* format) {
    ImpressionData data{adUnitId, format, "popstack-sample", 0.0015};
    Raise("OnImpressionTrackedEvent",
          [&] { MediationSdk::events().OnImpressionTrackedEvent.Invoke(adUnitId, data); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Captures copies, since the worker can outlive this call and the caller's string.
    BackgroundThread worker([adUnitId, data, done] {
        Raise("OnImpressionTrackedEventBg",
              [&] { MediationSdk::events().OnImpressionTrackedEventBg.Invoke(adUnitId, data); });
        // Set last, after the handlers have returned, so a job marked done has nothing left but to
        // end its thread.
        done->store(true);
    });
    S().background.push_back({std::move(worker), done});
}

// Only raises the event. Tick has updated the slot by then, so a handler of a loaded event finds
// the ad ready and may show it at once.
void FinishLoad(Format format, const std::string& adUnitId, bool filled) {
    MediationEvents& ev = MediationSdk::events();
    if (format == Format::Interstitial) {
        if (filled) {
            Raise("OnInterstitialLoadedEvent",
                  [&] { ev.OnInterstitialLoadedEvent.Invoke(adUnitId); });
        } else {
            Raise("OnInterstitialFailedEvent",
                  [&] { ev.OnInterstitialFailedEvent.Invoke(adUnitId, kNoFill); });
        }
    } else {
        if (filled) {
            Raise("OnRewardedVideoLoadedEvent",
                  [&] { ev.OnRewardedVideoLoadedEvent.Invoke(adUnitId); });
        } else {
            Raise("OnRewardedVideoFailedEvent",
                  [&] { ev.OnRewardedVideoFailedEvent.Invoke(adUnitId, kNoFill); });
        }
    }
}

}  // namespace

namespace {
// The network the game calls through MediationSdk.
class StandInNetwork final : public MediationNetwork {
public:
    void InitializeSdk(const MediationSdkConfiguration& configuration) override;
    bool IsSdkInitialized() override;
    void LoadPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;
    void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                               const std::string& userDataKeywords) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitialAd(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId,
                              const std::vector<MediationSetting>& mediationSettings,
                              const std::string& keywords, const std::string& userDataKeywords,
                              double latitude, double longitude,
                              const std::string& customerId) override;
    bool HasRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId,
                           const std::optional<std::string>& customData) override;
    void RequestBanner(const std::string& adUnitId, MediationBannerPosition position,
                       MediationMaxAdSize maxAdSize, const std::string& keywords,
                       const std::string& userDataKeywords) override;
    void DestroyBanner(const std::string& adUnitId) override;
    bool CanCollectPersonalInfo() override;
    MediationConsentStatus CurrentConsentStatus() override;
    bool ShouldShowConsentDialog() override;
    std::optional<bool> IsGdprApplicable() override;
};
}  // namespace

MediationNetwork& MediationStandIn::network() {
    static StandInNetwork network;
    return network;
}

// Only notes the request; the next Tick marks the network as initialised and raises the event,
// which leaves the caller time to subscribe. The first configuration is the one kept.
void StandInNetwork::InitializeSdk(const MediationSdkConfiguration& configuration) {
    State& s = S();
    if (s.initialized || s.initPending) {
        Debug::Log("Mediation: already initialised");
        return;
    }
    s.configuration = configuration;
    s.initPending = true;
}

bool StandInNetwork::IsSdkInitialized() {
    return S().initialized;
}

// Only recorded; no ad is loaded for these units.
void StandInNetwork::LoadPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
    MediationStandIn::Call c;
    c.what = "plugins";
    c.adUnitIds = adUnitIds;
    S().calls.push_back(std::move(c));
}

void StandInNetwork::RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                           const std::string& userDataKeywords) {
    MediationStandIn::Call c;
    c.what = "interstitial";
    c.adUnitId = adUnitId;
    c.keywords = keywords;
    c.userDataKeywords = userDataKeywords;
    // Recorded before StartLoad, so a request that is ignored because a load is running still
    // counts in CountCalls.
    S().calls.push_back(std::move(c));
    StartLoad(Format::Interstitial, adUnitId);
}

bool StandInNetwork::IsInterstitialReady(const std::string& adUnitId) {
    const Slot* slot = FindSlot(Format::Interstitial, adUnitId);
    return slot && slot->ready;
}

// Shows a ready interstitial. When none is ready or the overlay is busy, it logs a warning and
// raises no event, unlike ShowRewardedVideo.
void StandInNetwork::ShowInterstitialAd(const std::string& adUnitId) {
    Slot* slot = FindSlot(Format::Interstitial, adUnitId);
    if (!slot || !slot->ready) {
        Debug::LogWarning("Mediation: no interstitial is ready for " + adUnitId);
        return;
    }
    // The callback runs when the ad closes, long after this call, so it owns a copy of the ad
    // unit. Whether the ad was watched to the end makes no difference to an interstitial.
    bool shown = AdOverlay::ShowFullScreen(
        AdOverlay::Kind::Interstitial, kNetwork, Settings().videoLength, [adUnitId](bool) {
            Raise("OnInterstitialDismissedEvent",
                  [&] { MediationSdk::events().OnInterstitialDismissedEvent.Invoke(adUnitId); });
        });
    if (!shown) {
        Debug::LogWarning("Mediation: another ad is showing; interstitial " + adUnitId + " kept");
        return;
    }
    // The ad is used up only once the overlay has accepted it, so a refused one can be shown
    // later. Clearing this before the event lets a handler see the slot as empty and request the
    // next ad.
    slot->ready = false;
    Raise("OnInterstitialShownEvent",
          [&] { MediationSdk::events().OnInterstitialShownEvent.Invoke(adUnitId); });
    TrackImpression(adUnitId, FormatName(Format::Interstitial));
}

void StandInNetwork::RequestRewardedVideo(const std::string& adUnitId,
                                          const std::vector<MediationSetting>& mediationSettings,
                                          const std::string& keywords,
                                          const std::string& userDataKeywords, double latitude,
                                          double longitude, const std::string& customerId) {
    MediationStandIn::Call c;
    c.what = "rewarded";
    c.adUnitId = adUnitId;
    c.mediationSettings = mediationSettings;
    c.keywords = keywords;
    c.userDataKeywords = userDataKeywords;
    c.latitude = latitude;
    c.longitude = longitude;
    c.customerId = customerId;
    S().calls.push_back(std::move(c));
    StartLoad(Format::Rewarded, adUnitId);
}

bool StandInNetwork::HasRewardedVideo(const std::string& adUnitId) {
    const Slot* slot = FindSlot(Format::Rewarded, adUnitId);
    return slot && slot->ready;
}

// Shows a ready rewarded video. Both ways to fail raise OnRewardedVideoFailedToPlayEvent before
// this call returns, so the caller's handler may run inside it.
void StandInNetwork::ShowRewardedVideo(const std::string& adUnitId,
                                       const std::optional<std::string>& customData) {
    auto failToPlay = [&](const std::string& why) {
        Raise("OnRewardedVideoFailedToPlayEvent", [&] {
            MediationSdk::events().OnRewardedVideoFailedToPlayEvent.Invoke(adUnitId, why);
        });
    };
    Slot* slot = FindSlot(Format::Rewarded, adUnitId);
    if (!slot || !slot->ready) {
        failToPlay("no rewarded video is ready");
        return;
    }
    bool shown = AdOverlay::ShowFullScreen(
        AdOverlay::Kind::Rewarded, kNetwork, Settings().videoLength, [adUnitId](bool watched) {
            MediationEvents& ev = MediationSdk::events();
            // The reward comes before the closed event, so a handler of the latter can tell
            // whether it was earned. A 5-second video closed after 3 seconds raises only the
            // closed event.
            if (watched) {
                Raise("OnRewardedVideoReceivedRewardEvent", [&] {
                    ev.OnRewardedVideoReceivedRewardEvent.Invoke(adUnitId, "coins", 1.0f);
                });
            }
            Raise("OnRewardedVideoClosedEvent",
                  [&] { ev.OnRewardedVideoClosedEvent.Invoke(adUnitId); });
        });
    if (!shown) {
        failToPlay("another ad is showing");
        return;
    }
    slot->ready = false;
    // Changed only when a video really shows; showing one without custom data clears the earlier
    // value.
    S().lastCustomData = customData;
    Raise("OnRewardedVideoShownEvent",
          [&] { MediationSdk::events().OnRewardedVideoShownEvent.Invoke(adUnitId); });
    TrackImpression(adUnitId, FormatName(Format::Rewarded));
}

// Starts loading a banner, which Tick shows once it fills. The size class and keywords are only
// recorded.
void StandInNetwork::RequestBanner(const std::string& adUnitId, MediationBannerPosition position,
                                   MediationMaxAdSize maxAdSize, const std::string& keywords,
                                   const std::string& userDataKeywords) {
    State& s = S();
    MediationStandIn::Call c;
    c.what = "banner";
    c.adUnitId = adUnitId;
    c.position = position;
    c.maxAdSize = maxAdSize;
    c.keywords = keywords;
    c.userDataKeywords = userDataKeywords;
    s.calls.push_back(std::move(c));
    // A repeated request for the current banner changes nothing, not even its position; to move
    // it, destroy it first.
    if ((s.banner.load.loading || s.banner.shown) && s.banner.adUnitId == adUnitId) return;
    if (s.banner.shown) AdOverlay::HideBanner();
    // Replaces the whole state, so a banner of another ad unit that was still loading is dropped
    // and raises no event.
    s.banner = BannerState{adUnitId, {}, false, position};
    s.banner.load.Start(Settings().loadDelay);
}

// Removes the banner if it belongs to this ad unit; the call is recorded either way. A banner
// still loading is dropped without an event.
void StandInNetwork::DestroyBanner(const std::string& adUnitId) {
    State& s = S();
    MediationStandIn::Call c;
    c.what = "destroyBanner";
    c.adUnitId = adUnitId;
    s.calls.push_back(std::move(c));
    if (s.banner.adUnitId != adUnitId) return;
    // The overlay has one banner for all networks. If another network's banner has taken the
    // place, it must stay up.
    if (s.banner.shown && AdOverlay::banner().network == kNetwork) AdOverlay::HideBanner();
    s.banner = BannerState{};
}

bool StandInNetwork::CanCollectPersonalInfo() {
    return S().consent.canCollectPersonalInfo;
}
MediationConsentStatus StandInNetwork::CurrentConsentStatus() {
    return S().consent.currentConsentStatus;
}
bool StandInNetwork::ShouldShowConsentDialog() {
    return S().consent.shouldShowConsentDialog;
}
std::optional<bool> StandInNetwork::IsGdprApplicable() {
    // Unknown until the network has started.
    return S().initialized ? S().consent.isGdprApplicable : std::nullopt;
}

const std::vector<MediationStandIn::Call>& MediationStandIn::calls() {
    return S().calls;
}

// Matches the label exactly as the request methods record it, such as "rewarded" or
// "destroyBanner".
int MediationStandIn::CountCalls(const std::string& what) {
    int n = 0;
    for (const Call& c : S().calls)
        if (c.what == what) ++n;
    return n;
}

// Counts the banner and each format of an ad unit separately: a banner, an interstitial and a
// rewarded video loading together make 3.
int MediationStandIn::loadsInFlight() {
    int n = S().banner.load.loading ? 1 : 0;
    for (auto& [key, slot] : S().slots)
        if (slot.load.loading) ++n;
    return n;
}

MediationSdkConfiguration MediationStandIn::configuration() {
    return S().configuration;
}
std::optional<std::string> MediationStandIn::lastCustomData() {
    return S().lastCustomData;
}

// Takes effect when a load finishes, so it also decides loads already running. A slot that still
// holds an ad answers its request with that ad even when filling is forced off.
void MediationStandIn::SetFill(std::optional<bool> fill) {
    S().fill.Force(fill);
}
void MediationStandIn::SetConsentState(const MediationConsentState& state) {
    S().consent = state;
}

// Advances the network by one frame: collects finished threads, completes a pending start,
// advances the loads and finally raises their events. All slot and banner changes come before the
// load events, so handlers see the finished state of the frame.
void MediationStandIn::Tick(float dt) {
    State& s = S();
    s.JoinFinished();
    if (s.initPending) {
        s.initPending = false;
        s.initialized = true;
        std::string message = "Mediation SDK initialized for ad unit " + s.configuration.adUnitId;
        // Raised before the loads advance, so an ad requested in this handler already receives
        // this frame's `dt`.
        Raise("OnSdkInitializedEvent",
              [&] { MediationSdk::events().OnSdkInitializedEvent.Invoke(message); });
    }

    // Collect first: handlers may request again while the events are raised.
    struct Done {
        Format format;
        std::string adUnitId;
        bool filled;
    };
    // Holds copies of the names, so nothing here depends on the slots while handlers change them.
    std::vector<Done> done;
    // Slots go in map order, interstitials before rewarded videos and then by ad unit, which keeps
    // the fill decisions repeatable. At a rate of 0.5 with no credit yet, an interstitial and a
    // rewarded video finishing together give 0.5, no ad, then 1.0, an ad. A slot that is still
    // ready skips the decider and uses no credit.
    for (auto& [key, slot] : s.slots) {
        if (!slot.load.Advance(dt)) continue;
        // An ad unit that holds an ad answers a new request with it.
        bool filled = slot.ready || s.fill.Next(Settings().fillRate);
        if (filled) slot.ready = true;
        done.push_back({key.first, key.second, filled});
    }
    bool bannerDone = false, bannerFilled = false;
    // Copied because the banner state is cleared on a failed fill, and a handler may replace it
    // before the banner's event is raised.
    std::string bannerUnit;
    if (s.banner.load.Advance(dt)) {
        bannerDone = true;
        bannerUnit = s.banner.adUnitId;
        bannerFilled = s.fill.Next(Settings().fillRate);
        if (bannerFilled) {
            s.banner.shown = true;
            // The banner is on screen before its loaded event is raised; the game does not have to
            // show it.
            AdOverlay::ShowBanner(kNetwork, AdOverlay::AtTop(s.banner.position));
        } else {
            s.banner = BannerState{};
        }
    }

    for (const Done& d : done) FinishLoad(d.format, d.adUnitId, d.filled);
    if (bannerDone) {
        if (bannerFilled) {
            Raise("OnBannerLoadedEvent", [&] {
                MediationSdk::events().OnBannerLoadedEvent.Invoke(bannerUnit, kBannerHeight);
            });
            // A banner shows by itself, so its impression follows directly on loading instead of
            // on a show call.
            TrackImpression(bannerUnit, "Banner");
        } else {
            Raise("OnBannerFailedEvent",
                  [&] { MediationSdk::events().OnBannerFailedEvent.Invoke(bannerUnit, kNoFill); });
        }
    }
}

// Blocks until the background handlers now running have returned.
void MediationStandIn::JoinBackground() {
    S().JoinAll();
}

void MediationStandIn::Reset() {
    State& s = S();
    // The impression threads call handlers in the lists cleared below, so they must end first.
    s.JoinAll();
    s.initialized = false;
    s.initPending = false;
    s.configuration = {};
    s.consent = {};
    s.slots.clear();
    s.banner = {};
    // Drops both the collected fill credit and a forced answer, so the next run makes the same
    // decisions from the start.
    s.fill.Reset();
    s.calls.clear();
    s.lastCustomData.reset();
    // Handlers often refer to objects of the test or game that subscribed them; clearing every
    // list keeps later events from reaching them. The overlay itself is not touched here.
    MediationEvents& ev = MediationSdk::events();
    ev.OnSdkInitializedEvent.Clear();
    ev.OnBannerLoadedEvent.Clear();
    ev.OnBannerFailedEvent.Clear();
    ev.OnInterstitialLoadedEvent.Clear();
    ev.OnInterstitialFailedEvent.Clear();
    ev.OnInterstitialShownEvent.Clear();
    ev.OnInterstitialDismissedEvent.Clear();
    ev.OnRewardedVideoLoadedEvent.Clear();
    ev.OnRewardedVideoFailedEvent.Clear();
    ev.OnRewardedVideoFailedToPlayEvent.Clear();
    ev.OnRewardedVideoShownEvent.Clear();
    ev.OnRewardedVideoClosedEvent.Clear();
    ev.OnRewardedVideoReceivedRewardEvent.Clear();
    ev.OnImpressionTrackedEvent.Clear();
    ev.OnImpressionTrackedEventBg.Clear();
}
