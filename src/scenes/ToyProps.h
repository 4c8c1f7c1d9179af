#pragma once
#include <glm/glm.hpp>
#include <string>

#include "menus/BackOnEscape.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"

class GameObject;
class SoundController;
class UnlockMoment;

// Pieces the toy boards are authored from: the common top bar and complete panel, the
// board's pop sounds and, for the boards with 3D push buttons, the camera, the sky and the
// button itself.
namespace ToyProps {

// The controls every board has. The scene binds them to its board.
struct Chrome {
    Text* coins = nullptr;   // the coin display's count, top right
    Button* home = nullptr;  // "Home", top left
    Button* back = nullptr;  // "Back", next to it
    Text* title = nullptr;
    GameObject* completePanel = nullptr;  // "CompletePanel", hidden
    Button* replay = nullptr;             // "CompletePanel/Card/PlayAgain"
    Button* panelHome = nullptr;          // "CompletePanel/Card/Home"
    // "Unlocked": the moment of a toy bought on the toy list, shown as its board opens.
    UnlockMoment* unlocked = nullptr;
};
// Adds the top bar alone (home, back, the coins and the title), for a board with a panel of
// its own.
Chrome MakeTopBar(GameObject* canvas, const std::string& title);
// Adds the top bar and the complete panel to `canvas`. Add it after the board's own UI: the
// panel covers what came before it when it opens.
Chrome MakeChrome(GameObject* canvas, const std::string& title, const std::string& doneTitle,
                  const std::string& doneText);

// Binds the chrome's buttons to a board under the board's class name ("Bubble.ReFreshAll"):
// home and the panel's home to HomeButtonPress, back (and Escape) to BackButtonCLick, play
// again to `replay`; with `replayClosesPanel` play again also closes the complete panel.
// The toy whose owed "Unlocked!" the board's moment shows.
void SetUnlockedToy(UnlockMoment& moment, const std::string& purchaseId);

template <class Board>
void WireChrome(const Chrome& c, Board* board, const std::string& cls, void (Board::*replay)(),
                const std::string& replayName, bool replayClosesPanel) {
    board->Coins = c.coins;
    board->CompletePanel = c.completePanel;
    if (c.unlocked) SetUnlockedToy(*c.unlocked, board->PurchaseId);
    auto home = [board] { board->HomeButtonPress(); };
    c.home->onClick.Bind(cls + ".HomeButtonPress", home);
    c.back->onClick.Bind(cls + ".BackButtonCLick", [board] { board->BackButtonCLick(); });
    BackOnEscape::For(c.back);
    c.replay->onClick.Bind(cls + "." + replayName, [board, replay] { (board->*replay)(); });
    if (replayClosesPanel) {
        GameObject* panel = c.completePanel;
        c.replay->onClick.Bind("CompletePanel.SetActive", [panel] { panel->SetActive(false); });
    }
    c.panelHome->onClick.Bind(cls + ".HomeButtonPress", home);
}

// "Sounds": the board's pop player with the six pop clips.
SoundController* MakePopSounds();

// A screen canvas without the background picture, for boards drawn in 3D under it.
GameObject* MakeOverlayCanvas();
// "Main Camera" looking at the origin from 10 units in front (the -z side), with the light,
// and the game's sky gradient behind.
GameObject* MakeToyCamera();
// Screen units per world unit at depth 0 for the toy camera.
float PixelsPerUnit();

// A push button in 3D: "Cap", a dome on the front of the button's plane, and "Hollow", a
// painted dent just behind it. Mirroring the button's depth brings the hollow to the front
// and hides the cap behind the base, which is the pressed side. The button carries its
// press component (reporting once until re-armed) and a sphere collider.
struct PopButton {
    GameObject* object = nullptr;
    MeshRenderer* cap = nullptr;
    SpriteRenderer* hollow = nullptr;
};
PopButton MakePopButton(GameObject* parent, const std::string& name, glm::vec3 position,
                        float diameter, Color cap, Color hollow);

}  // namespace ToyProps
