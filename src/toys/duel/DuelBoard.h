#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"
#include "toys/ToyBoardBase.h"
#include "toys/duel/DuelRules.h"
#include "toys/duel/DuelStrategy.h"

class Button;
class GameObject;
class Image;
class OnMouseClickObject;
class SoundController;
class Text;

// The pop duel's screen. Each round lays out a new board (3 to 6 rows of 1 to 7 bubbles);
// the players take turns popping neighbouring bubbles of one row and Done ends a turn;
// whoever pops the last bubble loses. Two players share the device, or the player meets the
// computer at one of three levels and wins coins by beating it (10, 20, 40 by level, once a
// round). The bubbles sound and vibrate as on the bubble board. The home and back buttons,
// the coin display and the start-up ads come from the board base; the result panel is the
// complete panel, opened a second after the last pop.
class DuelBoard : public ToyBoardBase {
public:
    enum class Mode { TwoPlayers, Computer };

    // The authored bubbles, kMaxRows rows of kMaxRowLength; a round shows the ones its layout
    // uses, each row centred.
    std::vector<GameObject*> rowObjects;
    std::vector<std::vector<OnMouseClickObject*>> bubbles;
    // Where the middle of the board is on the screen.
    glm::vec2 boardCentre{0, 0};
    // Distance between the centres of neighbouring bubbles and of neighbouring rows.
    float cellWidth = 66;
    float rowHeight = 70;
    // The unpopped look, and the popped look in the colour of each side (player 1 or you,
    // then player 2 or the computer).
    SpritePtr bubbleLook;
    std::vector<SpritePtr> poppedLook;
    // The colour of each side, for the turn's pill.
    std::vector<Color> sideColour;

    // Whose turn it is ("Your turn", "Player 2's turn"), on a pill in the side's colour; with
    // the hint, shown only while a round is on.
    Text* TurnText = nullptr;
    Image* TurnPill = nullptr;
    // A line under the board that explains a refused press.
    Text* HintText = nullptr;
    // "Done": ends the turn once something was popped.
    Button* EndTurnButton = nullptr;
    // The choice of players, shown until a round starts.
    GameObject* Setup = nullptr;
    // On the result panel (CompletePanel), on its card: the outcome, a line under it, the
    // picture of a win or a loss and the coins won.
    GameObject* ResultCard = nullptr;
    Text* ResultText = nullptr;
    Text* ResultMessage = nullptr;
    Image* ResultPicture = nullptr;
    SpritePtr winPicture;
    SpritePtr losePicture;
    GameObject* PrizeRow = nullptr;
    Text* PrizeText = nullptr;
    // The card's height with the coins won and without: the buttons keep to its foot.
    float cardHeightPaid = 530;
    float cardHeight = 460;

    // The computer's pace: before its first pop, between pops, and after its last.
    float thinkSeconds = 0.7f;
    float popSeconds = 0.3f;
    float handOverSeconds = 0.4f;
    // From the last pop to the result panel.
    float resultSeconds = 1.0f;

    DuelBoard();

    void OnEnable() override;

    // The setup's choices: a round for two players, or against the computer.
    void PlayTwoPlayers();
    void PlayEasy();
    void PlayTricky();
    void PlayExact();
    // A press on the bubble in `row` and `column` (from 0).
    void OnBubblePress(int row, int column);
    // "Done": the other side's turn.
    void EndTurn();
    // The result panel's "Rematch": a new board, the same players.
    void Rematch();
    // The result panel's "Players": back to the choice of players, with a new board.
    void ChangePlayers();
    // Shows the result panel of the round that ended.
    void ShowResult();

    // What a round is played as, and how it stands.
    Mode mode() const { return mode_; }
    Duel::Level level() const { return level_; }
    const Duel::Board& board() const { return board_; }
    // 0 for player 1 (you), 1 for player 2 (the computer).
    int side() const { return side_; }
    bool playing() const { return playing_; }

    // The coins a win against the computer brings at a level.
    static int Prize(Duel::Level level);
    // The toy's id: its play counter and its entry on the toy list.
    static constexpr const char* kPurchaseId = "Duel";

private:
    void Wire();
    void NewBoard();
    void Choose(Mode mode, Duel::Level level);
    void StartRound(Mode mode, Duel::Level level);
    void ShowTurn();
    void ShowRoundLabels(bool shown);
    bool ComputersTurn() const { return mode_ == Mode::Computer && side_ == 1; }
    void PopBubble(int row, int column);
    void EndRound();
    std::string Outcome() const;
    void Pay();
    void LogRound(const std::string& event, const std::string& outcome);
    Routine ComputerTurn();

    Duel::Board board_;
    Duel::TurnRun turn_;
    Mode mode_ = Mode::TwoPlayers;
    Duel::Level level_ = Duel::Level::Easy;
    int side_ = 0;
    bool playing_ = false;
    // The side that popped the last bubble, once the round is over.
    int loser_ = -1;
    bool wired_ = false;
};
