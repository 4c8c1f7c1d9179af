/*
 * Passes ad requests to the second network and takes its callbacks. Start registers this object as
 * listener and then initializes the network; the show methods do nothing while the network has no
 * ad ready. When a rewarded video finishes, the callback raises a flag that is left for other code
 * to consume. Placement names come from the ad manager at the time of each use.
 */
#include "ads/unityAds.h"

#include "ads/AdManager.h"
#include "platform/engine/Ref.h"
#include "platform/services/Log.h"

namespace CoustomAdsScriptsByKZ {

namespace {

// The settings live on the ad manager; without one the defaults apply.
struct Settings {
    std::string unityId;
    bool isTestMode = false;
    std::string rewardedPlacement = "rewardedVideo";
    std::string bannerPlacement = "Banner";
};

// Called afresh for each use rather than cached, so a changed placement name counts from the next
// call. The identifier and test mode are used only in Start.
Settings Read() {
    Settings s;
    if (AdManager* m = AdManager::Instance()) {
        s.unityId = m->unityId;
        s.isTestMode = m->isTestMode;
        s.rewardedPlacement = m->unityRewardedPlacementName;
        s.bannerPlacement = m->unityBannerPlacementName;
    }
    return s;
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

bool unityAds::isUnityinterstitialLoaded() const {
    return SecondNetworkSdk::IsReady();
}

bool unityAds::isUnityRewardedVideoReady() const {
    return SecondNetworkSdk::IsReady(Read().rewardedPlacement);
}

bool unityAds::isUnityBannerReady() const {
    return SecondNetworkSdk::Banner::isLoaded();
}

void unityAds::Start() {
    // Registering before Initialize lets callbacks raised during initialization reach this object.
    SecondNetworkSdk::AddListener(this);
    listening_ = true;
    Settings s = Read();
    SecondNetworkSdk::Initialize(s.unityId, s.isTestMode);
}

// The listener stays registered for the adapter's life.
void unityAds::OnDestroy() {
    // The flag keeps an object that was never started from removing a listener it did not add, and
    // makes a second call harmless.
    if (listening_) SecondNetworkSdk::RemoveListener(this);
    listening_ = false;
}

void unityAds::ShowUnityInterStitial() {
    if (SecondNetworkSdk::IsReady()) SecondNetworkSdk::Show();
}

void unityAds::ShowRewardedVideo() {
    if (isUnityRewardedVideoReady()) SecondNetworkSdk::Show(Read().rewardedPlacement);
}

void unityAds::LoadBanner() {
    // A request still under way blocks another one; a failed load clears the flag in
    // bannerLoadError, so the next call tries again.
    if (SecondNetworkSdk::Banner::isLoaded() || isBannerRequested) return;
    isBannerRequested = true;
    SecondBannerLoadOptions options;
    // The error callback can run after this method has returned, so it holds a Ref and tests it
    // before touching the object.
    Ref<unityAds> self(this);
    options.errorCallback = [self](const std::string& message) {
        if (self) self->bannerLoadError(message);
    };
    SecondNetworkSdk::Banner::Load(Read().bannerPlacement, std::move(options));
}

void unityAds::bannerLoadError(std::string message) {
    isBannerRequested = false;
    Debug::Log("bannerLoadError " + message);
}

void unityAds::ShowBanner(bool isTop) {
    if (isTop) {
        showBannerTop();
    } else {
        ShowBannerBotom();
    }
}

void unityAds::showBannerTop() {
    ShowBannerAt(SecondBannerPosition::TopCenter);
}

void unityAds::ShowBannerBotom() {
    ShowBannerAt(SecondBannerPosition::BottomCenter);
}

void unityAds::ShowBannerAt(SecondBannerPosition position) {
    Debug::LogError(std::string("banner ready") + TrueFalse(SecondNetworkSdk::Banner::isLoaded()));
    // Without a loaded banner only the two log lines are written. No load is started from here, so
    // LoadBanner has to come first.
    if (SecondNetworkSdk::Banner::isLoaded()) {
        SecondNetworkSdk::Banner::SetPosition(position);
        SecondNetworkSdk::Banner::Show(Read().bannerPlacement, {});
    }
    Debug::LogError(std::string("Baner show") + TrueFalse(SecondNetworkSdk::Banner::isLoaded()));
}

void unityAds::destroyBanner() {
    SecondNetworkSdk::Banner::Hide(true);
    Debug::LogError("Baner show dddd");
}

void unityAds::OnAdsReady(const std::string&) {}

void unityAds::OnAdsDidError(const std::string&) {}

void unityAds::OnAdsDidStart(const std::string&) {}

void unityAds::OnAdsDidFinish(const std::string& placementId, ShowResult showResult) {
    // Both tests matter: a video that was not watched to the end earns nothing, nor does a
    // finished ad on another placement, such as an interstitial.
    if (showResult == ShowResult::Finished && placementId == Read().rewardedPlacement) {
        canGiveUnityReward = true;
    }
}

}  // namespace CoustomAdsScriptsByKZ
