/*
 * Builds the screen of a bubble sheet: a tray, a grid of 6 by 8 bubbles, a count of the popped
 * ones and the surrounding chrome. The Bubble component on the board object ties them together,
 * holding the sprites, the count label and the refresh handler given to the chrome. Its sprites
 * are set before the grid is made, because the bubbles take their first picture from it.
 */
#include "ads/AdManagerObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "scenes/ToyProps.h"
#include "scenes/ToyScenes.h"
#include "scenes/UiKit.h"
#include "toys/Bubble.h"
#include "toys/OnMouseClickObject.h"

using namespace Ui;

namespace {
constexpr int kColumns = 6;
constexpr int kRows = 8;
constexpr float kCell = 74.0f;
constexpr float kBubble = 68.0f;
// The sheet's colour: the sky blue bubble, with its neighbours' dimples for a little play of
// colour in the pressed ones.
constexpr int kSheetColour = 6;
}  // namespace

void Scenes::BuildBubbleBoard() {
    AuthorAdManager();
    ToyProps::MakePopSounds();
    GameObject* canvas = MakeScreen("Canvas");

    const glm::vec2 sheetSize{kColumns * kCell, kRows * kCell};
    auto* boardObj = MakeObject(canvas, "Board", Anchor::Center, {0, -60}, sheetSize);
    // The sheet is 444 by 592, so the tray is 504 by 692, which leaves a rim around the outer
    // bubbles.
    auto* tray =
        MakePanel(boardObj, "Tray", Anchor::Center, {0, -14}, sheetSize + glm::vec2(60, 100));
    tray->color(C(Palette::Lighten(Palette::kAccents[kSheetColour], 0.55f)));
    tray->raycastTarget(false);
    auto* board = boardObj->AddComponent<Bubble>();
    board->PurchaseId = "Bubble";
    board->nonPressedImage = GetSprite("bubble_" + std::to_string(kSheetColour));
    // The pressed pictures are numbers 6, 5 and 7. Another sheet colour therefore needs pressed
    // sprites for both of its neighbours too.
    for (int c : {kSheetColour, kSheetColour - 1, kSheetColour + 1})
        board->pressedImage.push_back(GetSprite("bubble_" + std::to_string(c) + "_pressed"));

    auto* sheet =
        MakeObject(boardObj, "Sheet", Anchor::Center, {0, 0}, {kColumns * kCell, kRows * kCell});
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int i = row * kColumns + col;
            // Centres the grid on the sheet: columns run from x = -185 to 185, and rows from y =
            // 259 at the top down to -259.
            const glm::vec2 pos{(col - (kColumns - 1) * 0.5f) * kCell,
                                ((kRows - 1) * 0.5f - row) * kCell};
            auto* img = MakeImage(sheet, "Bubble_" + std::to_string(i), "", Anchor::Center, pos,
                                  {kBubble, kBubble});
            img->sprite(board->nonPressedImage);
            auto* press = img->gameObject()->AddComponent<OnMouseClickObject>();
            press->canMakeDifranceOnPressedNonPressed = true;
        }
    }

    MakeLabel(canvas, "CountCaption", "Popped", 26, Anchor::Top, {-45, -200}, {140, 40},
              C(Palette::kTextLight), TextAnchor::MiddleRight, true);
    board->CountText = MakeLabel(canvas, "Count", "0", 34, Anchor::Top, {95, -200}, {120, 44},
                                 C(Palette::kTextLight), TextAnchor::MiddleLeft, true);
    board->CountText->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 160)));

    ToyProps::Chrome chrome =
        ToyProps::MakeChrome(canvas, "Bubble Pop", "All popped!", "Every bubble went pop.");
    ToyProps::WireChrome(chrome, board, "Bubble", &Bubble::ReFreshAll, "ReFreshAll", true);
}
