#pragma once
#include <string>

// The screen a tapped reminder leads to: a coin gift or a daily-gift reminder to the daily
// gift, a spin reminder to the wheel, anything else (and any tap before the player agreed to
// the consent screen) to the main menu, which takes in the tap.
std::string SceneForNotification(const std::string& data);
