/*
 * Builds the bubble duel screen. The code here makes the widgets and hands them to one DuelBoard
 * component through its fields, and the buttons call that component's methods, so the course of a
 * round is decided there. BuildDuel sets sizes and sprites first, then adds the tray, bubbles,
 * turn pill, hint and Done button, then the setup card, the top bar and the result panel. That
 * order is also the stacking order, so moving a call changes what covers what. The setup card is
 * left active and the result panel hidden.
 */
#include "ads/AdManagerObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "scenes/ToyProps.h"
#include "scenes/ToyScenes.h"
#include "scenes/UiKit.h"
#include "toys/OnMouseClickObject.h"
#include "toys/duel/DuelBoard.h"

using namespace Ui;

namespace {
// Cell width and row height exceed the 60-unit bubble by 6 across and 10 down, which leaves gaps
// between neighbours. The board gets both values in BuildDuel, and the tray is sized from them.
constexpr float kCell = 66.0f;
constexpr float kRow = 70.0f;
constexpr float kBubble = 60.0f;
// The rows, the tray and boardCentre all take this height, so they stay in line when it changes.
constexpr float kBoardY = -20.0f;
// The unpopped bubbles, then each side's pops: player 1 (you) sky, player 2 (the computer)
// cherry.
constexpr int kBubbleColour = 2;
// Each number picks both a bubble sprite and a Palette::kAccents entry. The order is the player
// order: sideColour and poppedLook are filled from it, with entry 0 for player 1.
constexpr int kSideColours[] = {6, 0};

// Look(6, true) gives "bubble_6_pressed" and Look(2, false) gives "bubble_2".
std::string Look(int colour, bool popped) {
    return "bubble_" + std::to_string(colour) + (popped ? "_pressed" : "");
}

// "Duel/Row<r>/Bubble<c>": every row and bubble the largest board needs, straight under the
// screen; the board shows and places the ones of each round's layout.
void MakeBubbles(GameObject* canvas, DuelBoard* board) {
    // Names count from 1 but the lists from 0, so Row1/Bubble1 is bubbles[0][0].
    for (int r = 1; r <= Duel::kMaxRows; ++r) {
        GameObject* row = MakeObject(canvas, "Row" + std::to_string(r), Anchor::Center,
                                     {0, kBoardY}, {Duel::kMaxRowLength * kCell, kRow});
        board->rowObjects.push_back(row);
        // Opens an empty list for this row, which back() fills below, so rowObjects and bubbles
        // share one index per row.
        board->bubbles.emplace_back();
        for (int c = 1; c <= Duel::kMaxRowLength; ++c) {
            Image* img = MakeImage(row, "Bubble" + std::to_string(c), "", Anchor::Center, {0, 0},
                                   {kBubble, kBubble});
            img->sprite(board->bubbleLook);
            board->bubbles.back().push_back(img->gameObject()->AddComponent<OnMouseClickObject>());
        }
    }
}

GameObject* MakeTurn(GameObject* canvas, DuelBoard* board) {
    // The pill starts in player 1's colour and its label starts empty.
    Image* pill = MakeImage(canvas, "Turn", "pill", Anchor::Top, {0, -214}, {330, 70},
                            C(Palette::kAccents[kSideColours[0]]));
    pill->raycastTarget(false);
    board->TurnPill = pill;
    board->TurnText = MakeLabel(pill->gameObject(), "Label", "", 32, Anchor::Center, {0, 3},
                                {290, 50}, C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    board->TurnText->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));
    for (int colour : kSideColours) board->sideColour.push_back(C(Palette::kAccents[colour]));
    return pill->gameObject();
}

// Makes one choice on the setup card. A prize above zero adds a coin and an amount at the right
// end, so 20 would read "+20"; zero or less gives a plain button, as for "Two players".
Button* SetupButton(GameObject* card, const std::string& name, const std::string& label, float y,
                    ButtonStyle style, int prize) {
    Button* b = MakeButton(card, name, label, Anchor::Top, {0, y}, {340, 76}, style, 30);
    if (prize <= 0) return b;
    // Moves the button's first child 40 units left to make room for the tag. The tag is 96 wide
    // and centred 62 in from the right edge, so it covers the span from 14 to 110.
    b->transform().GetChild(0)->anchoredPosition({-40, 4});
    GameObject* tag = MakeObject(b->gameObject(), "Prize", Anchor::Right, {-62, 4}, {96, 44});
    MakeImage(tag, "Coin", "coin", Anchor::Left, {16, 0}, {32, 32})->raycastTarget(false);
    MakeLabel(tag, "Amount", "+" + std::to_string(prize), 26, Anchor::Left, {62, 0}, {58, 40},
              C(Palette::kTextLight), TextAnchor::MiddleLeft, true);
    return b;
}

// "Duel/Setup/Card/<TwoPlayers|Easy|Tricky|Exact>": who plays the round.
void MakeSetup(GameObject* canvas, DuelBoard* board) {
    Image* shade = MakeImage(canvas, "Setup", "", Anchor::Center, {0, 0}, {540, 960},
                             Color(0.10f, 0.05f, 0.20f, 0.45f));
    shade->transform().Stretch();
    // The shade is the parent of the card, so switching Setup on or off takes the whole choice
    // with it.
    board->Setup = shade->gameObject();
    Image* card = MakePanel(board->Setup, "Card", Anchor::Center, {0, -20}, {440, 620});
    GameObject* c = card->gameObject();
    MakeLabel(c, "Heading", "Who plays?", 40, Anchor::Top, {0, -64}, {360, 56},
              C(Palette::kTextDark), TextAnchor::MiddleCenter, true)
        ->outlineColor(Colors::clear);
    MakeLabel(
        c, "Rules",
        "Take turns popping bubbles\nside by side in one row.\nWhoever pops the last one loses!",
        20, Anchor::Top, {0, -138}, {370, 90}, C(Palette::WithAlpha(Palette::kTextDark, 210)));
    Button* two = SetupButton(c, "TwoPlayers", "Two players", -236, ButtonStyle::Secondary, 0);
    two->onClick.Bind("DuelBoard.PlayTwoPlayers", [board] { board->PlayTwoPlayers(); });
    MakeLabel(c, "Computer", "Against the computer", 22, Anchor::Top, {0, -306}, {340, 32},
              C(Palette::WithAlpha(Palette::kTextDark, 210)), TextAnchor::MiddleCenter, true)
        ->outlineColor(Colors::clear);
    // Each row ties a button to its level, its DuelBoard method and its height on the card. Steps
    // of 84 leave 8 units between the 76-high buttons.
    struct Level {
        const char* name;
        Duel::Level level;
        void (DuelBoard::*play)();
        float y;
    } levels[] = {{"Easy", Duel::Level::Easy, &DuelBoard::PlayEasy, -366},
                  {"Tricky", Duel::Level::Tricky, &DuelBoard::PlayTricky, -450},
                  {"Exact", Duel::Level::Exact, &DuelBoard::PlayExact, -534}};
    for (const Level& l : levels) {
        // The prize is asked from DuelBoard, so the button shows the board's own figure for the
        // level.
        Button* b =
            SetupButton(c, l.name, l.name, l.y, ButtonStyle::Primary, DuelBoard::Prize(l.level));
        // The method pointer is copied into the lambda because levels is a local array that is
        // gone once this function returns; a captured reference to l would dangle. The binding's
        // name comes out as "DuelBoard.PlayEasy", for example.
        b->onClick.Bind(std::string("DuelBoard.Play") + l.name,
                        [board, play = l.play] { (board->*play)(); });
    }
}

// "Duel/Result": the outcome on a card over the board, with a rematch, a new choice of
// players and home.
void MakeResult(GameObject* canvas, DuelBoard* board) {
    Image* shade = MakeImage(canvas, "Result", "", Anchor::Center, {0, 0}, {540, 960},
                             Color(0.10f, 0.05f, 0.20f, 0.55f));
    shade->transform().Stretch();
    board->CompletePanel = shade->gameObject();
    Image* card = MakePanel(board->CompletePanel, "Card", Anchor::Center, {0, 10}, {440, 530});
    GameObject* c = card->gameObject();
    board->ResultCard = c;
    board->ResultPicture = MakeImage(c, "Picture", "star", Anchor::Top, {0, -8}, {120, 120});
    board->ResultPicture->raycastTarget(false);
    board->ResultText = MakeLabel(c, "Heading", "", 46, Anchor::Top, {0, -128}, {380, 60},
                                  C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    board->ResultText->outlineColor(Colors::clear);
    board->ResultMessage = MakeLabel(c, "Message", "", 21, Anchor::Top, {0, -186}, {380, 56},
                                     C(Palette::WithAlpha(Palette::kTextDark, 200)));
    Image* prize = MakeImage(c, "Prize", "pill", Anchor::Top, {0, -252}, {170, 56});
    prize->raycastTarget(false);
    // Coin and amount are children of this pill, so the prize can be shown or hidden as one
    // object.
    board->PrizeRow = prize->gameObject();
    MakeImage(board->PrizeRow, "Coin", "coin", Anchor::Left, {34, 2}, {38, 38})
        ->raycastTarget(false);
    board->PrizeText = MakeLabel(board->PrizeRow, "Amount", "", 30, Anchor::Left, {102, 2},
                                 {90, 44}, C(Palette::kGoldDark), TextAnchor::MiddleLeft, true);
    board->PrizeText->outlineColor(Colors::clear);
    // Rematch spans -176 to 84 from the card's centre and Home 94 to 178, a row about as wide as
    // the 352-unit Players button below.
    Button* rematch = MakeButton(c, "Rematch", "Rematch", Anchor::Bottom, {-46, 172}, {260, 84},
                                 ButtonStyle::Success, 32);
    rematch->onClick.Bind("DuelBoard.Rematch", [board] { board->Rematch(); });
    Button* home = MakeIconButton(c, "Home", "icon_home", Anchor::Bottom, {136, 172}, 84,
                                  ButtonStyle::Secondary);
    home->onClick.Bind("DuelBoard.HomeButtonPress", [board] { board->HomeButtonPress(); });
    Button* players = MakeButton(c, "Players", "Change players", Anchor::Bottom, {0, 78}, {352, 68},
                                 ButtonStyle::Secondary, 26);
    players->onClick.Bind("DuelBoard.ChangePlayers", [board] { board->ChangePlayers(); });
    board->CompletePanel->SetActive(false);
}
}  // namespace

void Scenes::BuildDuel() {
    AuthorAdManager();
    ToyProps::MakePopSounds();
    GameObject* canvas = MakeScreen("Duel");
    auto* holder = MakeObject(canvas, "Board", Anchor::Center, {0, 0}, {10, 10});
    auto* board = holder->AddComponent<DuelBoard>();
    board->boardCentre = {0, kBoardY};
    board->cellWidth = kCell;
    board->rowHeight = kRow;
    // The sprite has to be set before MakeBubbles runs, since each bubble takes its picture from
    // bubbleLook.
    board->bubbleLook = GetSprite(Look(kBubbleColour, false));
    for (int colour : kSideColours) board->poppedLook.push_back(GetSprite(Look(colour, true)));
    board->winPicture = GetSprite("star");
    // The losing picture is a popped bubble in the computer's colour, "bubble_0_pressed".
    board->losePicture = GetSprite(Look(kSideColours[1], true));

    // Sized for the largest board plus 36, a margin of 18 on each side. It is made before the
    // bubbles so that it lies behind them, and it takes no presses.
    Image* tray = MakePanel(canvas, "Tray", Anchor::Center, {0, kBoardY},
                            {Duel::kMaxRowLength * kCell + 36, Duel::kMaxRows * kRow + 36});
    tray->color(C(Palette::Lighten(Palette::kAccents[kBubbleColour], 0.6f)));
    tray->raycastTarget(false);
    MakeBubbles(canvas, board);
    MakeTurn(canvas, board);
    board->HintText = MakeLabel(canvas, "Hint", "", 20, Anchor::Bottom, {0, 208}, {500, 34},
                                C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    board->HintText->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));
    board->EndTurnButton = MakeButton(canvas, "EndTurn", "Done", Anchor::Bottom, {0, 130},
                                      {240, 86}, ButtonStyle::Success, 34);
    board->EndTurnButton->onClick.Bind("DuelBoard.EndTurn", [board] { board->EndTurn(); });

    MakeSetup(canvas, board);
    // Over the choice of players, so that home and back work while it is open; under the
    // result panel, which has a home button of its own.
    ToyProps::Chrome chrome = ToyProps::MakeTopBar(canvas, "Duel");
    board->Coins = chrome.coins;
    // The result panel's home button calls the same method, so both act alike.
    chrome.home->onClick.Bind("DuelBoard.HomeButtonPress", [board] { board->HomeButtonPress(); });
    chrome.back->onClick.Bind("DuelBoard.BackButtonCLick", [board] { board->BackButtonCLick(); });
    BackOnEscape::For(chrome.back);
    MakeResult(canvas, board);
}
