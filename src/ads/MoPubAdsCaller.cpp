/*
 * Passes each banner, interstitial and rewarded-video request to the mediation SDK for the ad unit
 * that the current index selects. The calls return no outcome; results come back later through the
 * event handlers, which log them. Most subscriptions last from OnEnable to OnDisable, while the
 * one for initialisation lasts from StartUp to OnDestroy. An earned reward is only recorded in
 * canGiveReward and waits there for the ad manager.
 */
#include "ads/MoPubAdsCaller.h"

#include <fmt/format.h>

#include "platform/services/Log.h"
#include "platform/services/WebFailureLog.h"

namespace {
// The ad unit at index, or nullptr when the list has none there: an authoring slip is logged
// and the call skipped, never an end of the game.
const std::string* At(const std::vector<std::string>& list, int index, const char* kind) {
    // The negative test comes first because -1 cast to size_t would be a huge number. With one
    // entry, index 0 passes and index 1 fails (1 < 1 is false); an empty list fails at every
    // index. The pointer returned leads into the list itself, so it must not be kept across a
    // change of the list.
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return &list[static_cast<size_t>(index)];
    Debug::LogError(fmt::format("Mediation: no {} ad unit at index {} (the list holds {}); skipped",
                                kind, index, list.size()));
    return nullptr;
}
}  // namespace

// The index is read on every call, so a new interstitialIndex takes effect with the next request,
// query or show. A bad index is logged again each time, readiness queries included.
const std::string* MoPubAdsCaller::InterstitialUnit() const {
    return At(interstitialAdUId, interstitialIndex, "interstitial");
}
const std::string* MoPubAdsCaller::RewardedUnit() const {
    return At(rewardedVideoAdId, RvIndex, "rewarded video");
}
const std::string* MoPubAdsCaller::BannerUnit() const {
    return At(bannerAdUId, bannerIndex, "banner");
}

// The null test stands first so that the network is never asked about a unit that does not exist.
bool MoPubAdsCaller::isInterstitialReady() const {
    const std::string* unit = InterstitialUnit();
    return unit && MediationSdk::IsInterstitialReady(*unit);
}
bool MoPubAdsCaller::IsRVReady() const {
    const std::string* unit = RewardedUnit();
    return unit && MediationSdk::HasRewardedVideo(*unit);
}

// Each Add here has its Remove in OnDisable with the same object and method. A handler added to
// one list must be added to the other, or the network's events would keep calling a disabled or
// destroyed component.
void MoPubAdsCaller::OnEnable() {
    MediationEvents& ev = MediationSdk::events();
    ev.OnBannerLoadedEvent.Add(this, &MoPubAdsCaller::OnBannerLoadedEvent);
    ev.OnBannerFailedEvent.Add(this, &MoPubAdsCaller::OnBannerFailedEvent);
    ev.OnInterstitialLoadedEvent.Add(this, &MoPubAdsCaller::OnInterstitialLoadedEvent);
    ev.OnInterstitialFailedEvent.Add(this, &MoPubAdsCaller::OnInterstitialFailedEvent);
    ev.OnInterstitialDismissedEvent.Add(this, &MoPubAdsCaller::OnInterstitialDismissedEvent);
    ev.OnRewardedVideoLoadedEvent.Add(this, &MoPubAdsCaller::OnRewardedVideoLoadedEvent);
    ev.OnRewardedVideoFailedEvent.Add(this, &MoPubAdsCaller::OnRewardedVideoFailedEvent);
    ev.OnRewardedVideoFailedToPlayEvent.Add(this,
                                            &MoPubAdsCaller::OnRewardedVideoFailedToPlayEvent);
    ev.OnRewardedVideoClosedEvent.Add(this, &MoPubAdsCaller::OnRewardedVideoClosedEvent);
    ev.OnRewardedVideoReceivedRewardEvent.Add(this,
                                              &MoPubAdsCaller::OnRewardedVideoReceivedRewardEvent);
    ev.OnImpressionTrackedEvent.Add(this, &MoPubAdsCaller::OnImpressionTrackedEvent);
    ev.OnImpressionTrackedEventBg.Add(this, &MoPubAdsCaller::OnImpressionTrackedEventBg);
}

// While disabled the component hears none of these events, so a reward reported in that time does
// not raise canGiveReward. The initialised event is left out on purpose: StartUp adds it once, and
// enabling again would not bring it back.
void MoPubAdsCaller::OnDisable() {
    MediationEvents& ev = MediationSdk::events();
    ev.OnBannerLoadedEvent.Remove(this, &MoPubAdsCaller::OnBannerLoadedEvent);
    ev.OnBannerFailedEvent.Remove(this, &MoPubAdsCaller::OnBannerFailedEvent);
    ev.OnInterstitialLoadedEvent.Remove(this, &MoPubAdsCaller::OnInterstitialLoadedEvent);
    ev.OnInterstitialFailedEvent.Remove(this, &MoPubAdsCaller::OnInterstitialFailedEvent);
    ev.OnInterstitialDismissedEvent.Remove(this, &MoPubAdsCaller::OnInterstitialDismissedEvent);
    ev.OnRewardedVideoLoadedEvent.Remove(this, &MoPubAdsCaller::OnRewardedVideoLoadedEvent);
    ev.OnRewardedVideoFailedEvent.Remove(this, &MoPubAdsCaller::OnRewardedVideoFailedEvent);
    ev.OnRewardedVideoFailedToPlayEvent.Remove(this,
                                               &MoPubAdsCaller::OnRewardedVideoFailedToPlayEvent);
    ev.OnRewardedVideoClosedEvent.Remove(this, &MoPubAdsCaller::OnRewardedVideoClosedEvent);
    ev.OnRewardedVideoReceivedRewardEvent.Remove(
        this, &MoPubAdsCaller::OnRewardedVideoReceivedRewardEvent);
    ev.OnImpressionTrackedEvent.Remove(this, &MoPubAdsCaller::OnImpressionTrackedEvent);
    ev.OnImpressionTrackedEventBg.Remove(this, &MoPubAdsCaller::OnImpressionTrackedEventBg);
}

void MoPubAdsCaller::Start() {
    StartCoroutine(StartUp());
}

// The initialised handler stays subscribed for the component's life; it goes with it.
void MoPubAdsCaller::OnDestroy() {
    // The flag covers a component destroyed before Start ran, which has nothing to remove.
    if (initSubscribed_) {
        MediationSdk::events().OnSdkInitializedEvent.Remove(this,
                                                            &MoPubAdsCaller::OnSdkInitializedEvent);
        initSubscribed_ = false;
    }
}

Routine MoPubAdsCaller::StartUp() {
    // Subscribed before the wait, so an initialisation that finishes during those two seconds is
    // still heard.
    MediationSdk::events().OnSdkInitializedEvent.Add(this, &MoPubAdsCaller::OnSdkInitializedEvent);
    initSubscribed_ = true;
    co_await Wait::Seconds(2.0f);
    // The whole lists are passed, not just the units in use, so an index moved later still points
    // at a unit named here. They are read after the wait, so ids filled in meanwhile count too.
    MediationSdk::LoadPluginsForAdUnits(bannerAdUId);
    MediationSdk::LoadPluginsForAdUnits(interstitialAdUId);
    MediationSdk::LoadPluginsForAdUnits(rewardedVideoAdId);
}

// Only starts the load; the answer arrives in OnInterstitialLoadedEvent or
// OnInterstitialFailedEvent.
void MoPubAdsCaller::RequestInterstitial() {
    if (const std::string* unit = InterstitialUnit())
        MediationSdk::RequestInterstitialAd(*unit, "", "");
}

bool MoPubAdsCaller::IsInterstitialReady() const {
    return isInterstitialReady();
}

// Readiness is not checked here; the caller asks IsInterstitialReady first.
void MoPubAdsCaller::ShowInterstitial() {
    if (const std::string* unit = InterstitialUnit()) MediationSdk::ShowInterstitialAd(*unit);
}

void MoPubAdsCaller::RequestRewardedVideo() {
    const std::string* unit = RewardedUnit();
    if (!unit) return;
    // Everything after the unit is constant, so two requests differ only in their ad unit.
    MediationSdk::RequestRewardedVideo(*unit, {}, "rewarded, video, mopub", "", 37.7833, 122.4167,
                                       "customer101");
}

bool MoPubAdsCaller::IsRewardedVideoReady() const {
    return IsRVReady();
}

// Showing grants nothing by itself: the reward is reported separately, through
// OnRewardedVideoReceivedRewardEvent.
void MoPubAdsCaller::ShowRewardedVideo() {
    if (const std::string* unit = RewardedUnit())
        MediationSdk::ShowRewardedVideo(*unit, std::nullopt);
}

void MoPubAdsCaller::RequestShowBanner() {
    RequestShowBanner(MediationBannerPosition::TopCenter);
}

void MoPubAdsCaller::RequestShowBanner(MediationBannerPosition position) {
    const std::string* unit = BannerUnit();
    if (!unit) return;
    MediationSdk::RequestBanner(*unit, position, MediationMaxAdSize::ScreenWidthHeight50, "", "");
}

// Names the unit at bannerIndex as it is now, not the one requested earlier. If index 0 was
// requested and bannerIndex has since moved to 1, this call names the second unit, so keep the
// index unchanged while a banner is up.
void MoPubAdsCaller::DestroyBanner() {
    if (const std::string* unit = BannerUnit()) MediationSdk::DestroyBanner(*unit);
}

// The action and unit form the text that identifies a failure: "load banner" for unit X gives
// "Error: Failed to load banner ad unit X". The loaded handlers pass the same text to
// WebFailureLog::Worked, so a change of wording here must be made there too.
void MoPubAdsCaller::AdFailed(const std::string& adUnitId, const std::string& action,
                              const std::string& error) {
    // Offline every request fails alike: the first line stands, the rest are counted.
    WebFailureLog::Failed("Error: Failed to " + action + " ad unit " + adUnitId, error);
}

// Until this event the consent fields hold their defaults: false, Unknown, and no value for
// _isGdprApplicable.
void MoPubAdsCaller::OnSdkInitializedEvent(const std::string& message) {
    Debug::Log(message);
    _canCollectPersonalInfo = MediationSdk::CanCollectPersonalInfo();
    _currentConsentStatus = MediationSdk::CurrentConsentStatus();
    _shouldShowConsentDialog = MediationSdk::ShouldShowConsentDialog();
    _isGdprApplicable = MediationSdk::IsGdprApplicable();
}

void MoPubAdsCaller::OnBannerLoadedEvent(const std::string& adUnitId, float) {
    Debug::Log("Banner Loadd " + adUnitId);
    WebFailureLog::Worked("Error: Failed to load banner ad unit " + adUnitId);
}

void MoPubAdsCaller::OnBannerFailedEvent(const std::string& adUnitId, const std::string& error) {
    AdFailed(adUnitId, "load banner", error);
}

void MoPubAdsCaller::OnInterstitialLoadedEvent(const std::string& adUnitId) {
    Debug::Log("Banner Loaded " + adUnitId);
}

void MoPubAdsCaller::OnInterstitialFailedEvent(const std::string& adUnitId,
                                               const std::string& error) {
    Debug::Log(adUnitId + " loaded  interstitial " + error);
}

// No new interstitial is requested on dismissal; the next one needs its own RequestInterstitial
// call.
void MoPubAdsCaller::OnInterstitialDismissedEvent(const std::string& adUnitId) {
    Debug::Log(adUnitId + " Dissmiss   interstitial ");
}

void MoPubAdsCaller::OnRewardedVideoLoadedEvent(const std::string& adUnitId) {
    Debug::Log(adUnitId + " Loaded   RV ");
    WebFailureLog::Worked("Error: Failed to load rewarded video ad unit " + adUnitId);
}

void MoPubAdsCaller::OnRewardedVideoFailedEvent(const std::string& adUnitId,
                                                const std::string& error) {
    AdFailed(adUnitId, "load rewarded video", error);
}

// "play rewarded video" keeps this failure apart from a load failure, so a later successful load
// does not report it as worked.
void MoPubAdsCaller::OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId,
                                                      const std::string& error) {
    AdFailed(adUnitId, "play rewarded video", error);
}

// Closing leaves canGiveReward alone: a video closed before it earned anything raises no reward,
// and one already earned stays waiting.
void MoPubAdsCaller::OnRewardedVideoClosedEvent(const std::string& adUnitId) {
    Debug::Log(adUnitId + " Dissmiss   RV ");
}

void MoPubAdsCaller::OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&,
                                                        float) {
    // A flag and not a count: two rewards reported before the ad manager clears it read as one.
    // The label and amount are ignored.
    canGiveReward = true;
}

void MoPubAdsCaller::OnImpressionTrackedEvent(const std::string& adUnitId,
                                              const ImpressionData& data) {
    Debug::Log(adUnitId + " OnImpressionTrackedEvent " + data.ToString());
}

// Uses nothing but its arguments, because it runs outside the game's own thread; reading or
// writing the component's fields here would need synchronisation.
void MoPubAdsCaller::OnImpressionTrackedEventBg(const std::string& adUnitId,
                                                const ImpressionData& data) {
    Debug::Log(adUnitId + " OnImpressionTrackedEventBg " + data.ToString());
}
