#pragma once
#include <functional>

// What the ad networks show over the game, as far as the game needs to know: whether a
// full-screen ad covers it (the player's keys then belong to the ad, not to the screen under
// it). The app installs the answer; until then nothing covers the game.
namespace AdScreen {
void Install(std::function<bool()> fullScreenAdShowing);
bool FullScreenAdShowing();
}  // namespace AdScreen
