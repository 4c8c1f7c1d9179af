#pragma once
#include <string>

#include "platform/engine/Sprite.h"

// One day of the seven-day calendar: what it gives, how much, and its picture. Only the
// unit "Coins" pays anything.
struct Reward {
    std::string unit;
    int reward = 0;
    SpritePtr sprite;
};
