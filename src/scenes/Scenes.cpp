/*
 * Ties each scene name to the function that builds it, so a scene can be loaded by name; shop,
 * reward and toy scenes register through functions of their own.
 */
#include "scenes/Scenes.h"

#include "platform/engine/SceneManager.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopScenes.h"
#include "scenes/ToyScenes.h"

void RegisterAllScenes() {
    // Splash goes first, as the launch scene has build index 0.
    SceneManager::Register("Splash", Scenes::BuildSplash);
    SceneManager::Register("MainMenu", Scenes::BuildMainMenu);
    SceneManager::Register("CCPAScene", Scenes::BuildConsent);
    SceneManager::Register("HomeScreen", Scenes::BuildHomeScreen);
    SceneManager::Register("Game", Scenes::BuildGame);
    SceneManager::Register("SettingsScene", Scenes::BuildSettings);
    SceneManager::Register("PP", Scenes::BuildPrivacyPolicy);
    Scenes::RegisterShopScenes();
    Scenes::RegisterRewardScenes();
    Scenes::RegisterToyScenes();
}
