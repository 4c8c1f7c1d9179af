#pragma once
#include <string>

#include "platform/engine/Component.h"

// Takes the player to what the notification that opened the game is about: a coin gift or a
// daily reminder to the daily gift, a spin reminder to the wheel. It listens to the intake on
// the same object, so a game started by a tap arrives at the main menu and goes on from there;
// on the screen a reminder is about it stays.
class NotificationOpener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void NotificationRecive(std::string data);
};
