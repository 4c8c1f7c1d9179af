#pragma once

class MainMenu;
class PopupPanel;

// The chest game the main menu carries: its own canvas above the hub, holding the chest
// rounds' controller (always active: a game is laid out once per visit to the menu and keeps
// its open chests while the panel is closed) and the hidden panel with the treasure hunt, six
// chests, the spin and coin counts, the prize ribbon and the buy pop-up.
//
// "ChestGame/Game/Panel/Card/Chests/Chest<n>" for n = 1..6, ".../Card/Spins", ".../Card/Coins",
// ".../Card/Cost", ".../Card/Reward", ".../Card/NewChests", ".../Card/Close",
// "ChestGame/Game/Panel/BuyPopUp/Card/{WatchVideo,SpinWheel,Close}".
namespace Scenes {

// `menu` takes the pop-up's way to the spin wheel; the returned panel is what the side bar's
// chest button opens.
PopupPanel* AuthorChestGame(MainMenu* menu);

}  // namespace Scenes
