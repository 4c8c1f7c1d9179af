#pragma once
#include "platform/engine/Component.h"

class GameObject;

namespace LevelSelection {

// What a level item is made of: its place in the grid and its six children, in this order.
struct Item_Info {
    int ItemIndex = 0;
    int parentIndex = 0;
    GameObject* levelClearBg = nullptr;      // a cleared level; carries its button
    GameObject* levelActiveBg = nullptr;     // the level to play next; carries its button
    GameObject* levelUnActiveBg = nullptr;   // a locked level
    GameObject* levelText = nullptr;         // the level number
    GameObject* levelLockOverlay = nullptr;  // the padlock
    GameObject* levelStars = nullptr;        // the star picture
};

// One level button of the grid. A few seconds after it wakes (0, 1 or 2, at random) it
// records its indices and children; the selection itself reads the hierarchy directly.
class Item : public Component {
public:
    Item_Info info;

    void Awake() override;
    void FillData();

    // The names of the six children, in order.
    static constexpr const char* kChildNames[6] = {"levelClearBg",     "levelActiveBg",
                                                   "levelUnActiveBg",  "levelText",
                                                   "levelLockOverlay", "levelStars"};
};

}  // namespace LevelSelection
