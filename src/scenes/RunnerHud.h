#pragma once

class CanvasController;
class GameCompleteUIPanel;
class GameObject;
namespace PanCake {
class PlayerController;
}

// The runner's HUD canvas: the level and the coins at the top, pause with its panel, the
// start hint with the start video offer, and the level-end panel.
//   "Canvas/Level/Number", "Canvas/Coins/Count", "Canvas/Pause", "Canvas/PausePanel/...",
//   "Canvas/TapToStart", "Canvas/StartOffer/Watch", "Canvas/CompletePanel/Card/...".
namespace RunnerHud {

struct Hud {
    CanvasController* canvas = nullptr;
    GameCompleteUIPanel* complete = nullptr;
};
Hud MakeHud(PanCake::PlayerController* player);

}  // namespace RunnerHud
