#pragma once
#include "platform/engine/Component.h"

namespace LevelSelection {

// Records, when it wakes, where a page of the grid sits and how much it holds.
class Page : public Component {
public:
    int pageIndex = 0;
    int rowsHave = 0;
    int totalItems = 0;

    void Awake() override;
};

}  // namespace LevelSelection
