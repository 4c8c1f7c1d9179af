#pragma once
#include <string>

#include "platform/style/Palette.h"

// The four fidget-toy boards and the pop duel. Each builder authors its whole scene (the board, its
// controls, the sound player and the ad manager's object), so a board also runs when loaded alone.
namespace Scenes {

inline constexpr const char* kBubbleBoardScene = "BubbleBoard";
inline constexpr const char* kColorPopScene = "ColorPop";
inline constexpr const char* kTwoButtonsScene = "TwoButtons";
inline constexpr const char* kPianoScene = "Piano";
inline constexpr const char* kDuelScene = "Duel";

// 48 bubbles to pop; PurchaseId "Bubble".
void BuildBubbleBoard();
// The shape chosen by "SelectedShape" with 20 tint swatches; PurchaseId "ColorPop_<shape>".
void BuildColorPop();
// Two big push buttons; PurchaseId "TwoButtons".
void BuildTwoButtons();
// A keyboard of 17 keys (C4 to E5) and a 100 s countdown; PurchaseId "Piano".
void BuildPiano();
// The pop duel, on the canvas "Duel": "Duel/Row<r>/Bubble<c>" (from 1), "Duel/Turn",
// "Duel/EndTurn" ("Done"), the choice of players "Duel/Setup/Card/<TwoPlayers|Easy|Tricky|
// Exact>" and the outcome "Duel/Result" (its "Card/Rematch", "Card/Players", "Card/Home");
// PurchaseId "Duel".
void BuildDuel();

// The colour pop shapes in "SelectedShape" order: Circle, Square, Heart, Flower.
inline constexpr int kColorPopShapeCount = 4;
// "Circle", ... for 0..3; empty for any other number.
std::string ColorPopShapeName(int shape);
// The colour pop's toy id for a shape: "ColorPop_<shape>".
std::string ColorPopPurchaseId(int shape);
// The colour a shape's board starts in (its toy list picture wears it too).
Palette::Rgba ColorPopShapeColour(int shape);

// Registers the four boards and the duel under their names.
void RegisterToyScenes();

}  // namespace Scenes
