/*
 * The video button is shown or hidden once per enabling, so its state does not follow the ad while
 * the pop-up stays open.
 */
#include "rewards/ChestGameBuyPopUp.h"

#include "ads/AdManager.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"

void ChestGameBuyPopUp::OnEnable() {
    AdManager* ads = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance();
    if (WatchVideoButton) WatchVideoButton->SetActive(ads && ads->isRewardedVideoReady());
}

void ChestGameBuyPopUp::Close() {
    SoundManager::Click();
    gameObject()->SetActive(false);
}
