/*
 * Builds one game object, adding its components in turn and filling in their public fields
 * straight after each is created. The start-up component comes last because it takes its ad unit
 * from the mediation adapter's list.
 */
#include "ads/AdManagerObject.h"

#include "ads/AdFileDownloader.h"
#include "ads/AdManager.h"
#include "ads/MoPubAdsCaller.h"
#include "ads/unityAds.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/MediationSdkStartup.h"

GameObject* AuthorAdManager() {
    GameObject* object = GameObject::Create("AdManager");

    auto* manager = object->AddComponent<AdManager>();
    manager->isTestMode = true;
    manager->unityId = "3958412";
    manager->unityRewardedPlacementName = "rewardedVideo";
    manager->unityBannerPlacementName = "Banner";
    manager->priority = {Sequence::ChartBoost, Sequence::Unity};

    auto* mediation = object->AddComponent<MoPubAdsCaller>();
    mediation->bannerAdUId = {"popstack-banner-0001"};
    mediation->interstitialAdUId = {"popstack-interstitial-0001"};
    mediation->rewardedVideoAdId = {"popstack-rewarded-0001"};

    object->AddComponent<CoustomAdsScriptsByKZ::unityAds>();
    object->AddComponent<CoustomAdsScriptsByKZ::AdFileDownloader>();

    auto* startup = object->AddComponent<MediationSdkStartup>();
    // front() needs a non-empty list, so bannerAdUId must be filled before this line; both
    // components then name the same banner unit.
    startup->adUnitId = mediation->bannerAdUId.front();
    return object;
}
