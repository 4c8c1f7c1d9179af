#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace PanCake {

class Item;

// One stretch of track. When it is created it leaves a random few of its pancake spots
// visible (three or four by default), changing as few spots as it can, one per frame.
class GroundPatch : public Component {
public:
    std::vector<Item*>& allItems() { return allItems_; }

    void OnEnable() override;
    // Leaves exactly `count` spots visible (all of them when there are no more).
    Routine PlaceItems(int count);

private:
    std::vector<Item*> allItems_;
};

}  // namespace PanCake
