/*
 * Holds the list of toys that the shop is filled from, and ties the two scene names to their
 * builders. The duel is kept apart from the catalogue, so code walking the catalogue does not meet
 * it.
 */
#include "scenes/ShopScenes.h"

#include "platform/engine/SceneManager.h"
#include "scenes/ToyScenes.h"

namespace Scenes {

const std::vector<ToyEntry>& ToyCatalogue() {
    // Built once, on the first call; later calls return the same vector, so references and
    // pointers to its entries stay valid. The shapes cost 0, 500, 1000 and 1500 in turn.
    static const std::vector<ToyEntry> toys = [] {
        std::vector<ToyEntry> t;
        t.push_back({"Bubble", "Bubble Pop", kBubbleBoardScene, -1, 0});
        // The first shape is free, the others get dearer down the list.
        for (int shape = 0; shape < kColorPopShapeCount; ++shape)
            t.push_back({ColorPopPurchaseId(shape), ColorPopShapeName(shape) + " Pop",
                         kColorPopScene, shape, shape * 500});
        t.push_back({"TwoButtons", "Two Buttons", kTwoButtonsScene, -1, 300});
        t.push_back({"Piano", "Piano", kPianoScene, -1, 800});
        return t;
    }();
    return toys;
}

const ToyEntry& DuelEntry() {
    static const ToyEntry duel{"Duel", "Duel", kDuelScene, -1, 0};
    return duel;
}

void RegisterShopScenes() {
    SceneManager::Register(kLevelSelectionScene, BuildLevelSelection);
    SceneManager::Register(kShopScene, BuildShop);
}

}  // namespace Scenes
