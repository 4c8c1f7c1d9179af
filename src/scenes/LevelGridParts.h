#pragma once

class GameObject;
class SelectionTabs;

// The runner's level grid on the toy-and-level screen: "Canvas/Levels" with its back button
// ("Canvas/Levels/Back"), the grid ("Canvas/Levels/Grid/Items/Level_<n>", each item with the
// children levelClearBg, levelActiveBg, levelUnActiveBg, levelText, levelLockOverlay and
// levelStars), the page buttons, and the selection's own object "Canvas/LevelSelection".
namespace LevelGridParts {

// Returns the levels section (the tab's content).
GameObject* MakeLevelGrid(GameObject* canvas);

}  // namespace LevelGridParts
