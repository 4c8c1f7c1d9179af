/*
 * Requests an interstitial if there is an ad manager, then reloads the active scene.
 */
#include "runner/Replay.h"

#include "ads/AdManager.h"
#include "platform/engine/SceneManager.h"

void Replay::Replay_Click() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}
