#pragma once
#include <string>
#include <vector>

// The toy list and the shop. The toy list offers every board, one entry per colour pop
// shape; some toys are for sale and are bought with coins on the list or in the shop.
namespace Scenes {

inline constexpr const char* kLevelSelectionScene = "LevelSelection";
inline constexpr const char* kShopScene = "Shop";

// One toy on the list.
struct ToyEntry {
    std::string purchaseId;  // ownership flag and play counter key; the entry's object name
    std::string title;       // shown on the entry
    std::string scene;       // the board it opens
    int shape = -1;          // the colour pop shape stored before opening; -1 for none
    int price = 0;           // 0: free
};
// Every toy in list order: the bubble board, the colour pop shapes, the two-button board
// and the piano.
const std::vector<ToyEntry>& ToyCatalogue();
// The pop duel, free, last on the toy list after the catalogue's toys. It is a game for two
// rather than a board to finish, so it has no inbox message.
const ToyEntry& DuelEntry();

// "Canvas/List/<PurchaseId>" per toy and the duel, "Canvas/Home", "Canvas/Shop",
// "Canvas/Coins/Count", "Canvas/Notice".
void BuildLevelSelection();
// "Canvas/Card/<PurchaseId>/Buy" per toy for sale, "Canvas/Back", "Canvas/Coins/Count",
// "Canvas/Notice".
void BuildShop();

// Registers both under their names.
void RegisterShopScenes();

}  // namespace Scenes
