/*
 * Builds the board with two large push buttons. The 3D toy, a pad with a button on either side,
 * comes first, then the canvas above it with the hint, and last the board component and the
 * chrome. The chrome follows the hint so that its complete panel covers it, and WireChrome joins
 * the chrome to the board.
 */
#include "ads/AdManagerObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "scenes/ToyProps.h"
#include "scenes/ToyScenes.h"
#include "scenes/UiKit.h"
#include "toys/TwoButtonsScene.h"

using namespace Ui;

namespace {
constexpr float kThickness = 0.5f;
constexpr float kButton = 2.2f;

Color Shade(Palette::Rgba c, float amount) {
    return C(Palette::Darken(c, amount));
}
}  // namespace

void Scenes::BuildTwoButtons() {
    AuthorAdManager();
    ToyProps::MakePopSounds();
    ToyProps::MakeToyCamera();

    // The toy: a rounded pad with two big buttons.
    auto* toy = GameObject::Create("Toy");
    toy->transform().localPosition({0, 0.2f, 0});
    auto* base = GameObject::Create("Base", toy);
    // A quarter turn about x lays the pad's own height along the view, so the scale below reads as
    // 5.7 wide, 0.5 deep and 3.1 high on the screen.
    base->transform().localEulerAngles({90, 0, 0});
    base->transform().localScale({5.7f, kThickness, 3.1f});
    auto* baseLook = base->AddComponent<MeshRenderer>();
    baseLook->mesh(MeshKind::RoundedPad);
    baseLook->material().color(C(Palette::kAccents[7]));

    const struct {
        const char* name;
        float x;
        Palette::Rgba colour;
    } buttons[] = {{"Button_Left", -1.38f, Palette::kAccents[0]},
                   {"Button_Right", 1.38f, Palette::kAccents[5]}};
    // A z of -0.25 puts each button's plane on the pad's front face. The hollow then starts 0.02
    // inside the pad, hidden by it, and the mirrored button brings it out. With a radius of 1.1
    // around 1.38, the buttons leave a gap of 0.56 between them.
    for (const auto& b : buttons)
        ToyProps::MakePopButton(toy, b.name, {b.x, 0, -kThickness * 0.5f}, kButton, C(b.colour),
                                Shade(b.colour, 0.12f));

    GameObject* canvas = ToyProps::MakeOverlayCanvas();
    MakeLabel(canvas, "Hint", "Press both buttons", 28, Anchor::Bottom, {0, 190}, {460, 44},
              C(Palette::kTextLight), TextAnchor::MiddleCenter, true);

    auto* boardObj = GameObject::Create("Board");
    auto* board = boardObj->AddComponent<TwoButtonsScene>();
    // Set before WireChrome, which copies it into the unlock moment.
    board->PurchaseId = "TwoButtons";
    ToyProps::Chrome chrome =
        ToyProps::MakeChrome(canvas, "Two Buttons", "Pressed!", "Both buttons are down.");
    ToyProps::WireChrome(chrome, board, "TwoButtonsScene", &TwoButtonsScene::ReFreshAll,
                         "ReFreshAll", true);
}
