#pragma once

// Registers every scene of the game under its name; the launch scene has build index 0.
void RegisterAllScenes();

namespace Scenes {
void BuildSplash();
void BuildConsent();
void BuildMainMenu();
void BuildHomeScreen();
// The pancake runner: the track of the stored "SelectedLevel", the plate, the HUD.
void BuildGame();
void BuildSettings();
void BuildPrivacyPolicy();
}  // namespace Scenes
