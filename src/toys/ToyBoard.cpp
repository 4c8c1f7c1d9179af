/*
 * Helpers without state of their own, standing between the boards and two shared services: the ad
 * manager, looked up afresh at each call, and the saved player data, where plays and opened toys
 * are kept as integers under keys built from the toy's id.
 */
#include "toys/ToyBoard.h"

#include "ads/AdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace ToyBoard {

void StartAds() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
    }
}

void RequestInterstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
}

void RefreshAds() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBannerAdTop();
        ads->LoadInterstitialAd();
    }
}

void ShowCoins(Text* label) {
    label->text(FormatCoins(PlayerData::Coins()));
}

std::string PlayedKey(const std::string& purchaseId) {
    return "iSPlayed" + purchaseId;
}

std::string TriedKey(const std::string& purchaseId) {
    return "Tried" + purchaseId;
}

void MarkTried(const std::string& purchaseId) {
    // Without an id the key would be the bare "Tried", shared by every toy that lacks one.
    if (purchaseId.empty()) return;
    const std::string key = TriedKey(purchaseId);
    if (PlayerData::GetInt(key, 0) == 0) PlayerData::SetInt(key, 1);
}

void CountPlay(const std::string& purchaseId) {
    const std::string key = PlayedKey(purchaseId);
    PlayerData::SetInt(key, SaturatingAdd(PlayerData::GetInt(key, 0), 1));
}

void MirrorDepth(GameObject* button) {
    const glm::vec3 s = button->transform().localScale();
    // No pressed flag is kept here: the sign of z is the state, so one call too many leaves the
    // button on the wrong side.
    button->transform().localScale({s.x, s.y, -s.z});
}

int SelectedShape() {
    return PlayerData::GetInt("SelectedShape", 0);
}

}  // namespace ToyBoard
