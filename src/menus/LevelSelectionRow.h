#pragma once
#include "platform/engine/Component.h"

namespace LevelSelection {

// Records, when it wakes, where a row of the grid sits and how many items it holds.
class Row : public Component {
public:
    int rowIndex = 0;
    int itemsHave = 0;

    void Awake() override;
};

}  // namespace LevelSelection
