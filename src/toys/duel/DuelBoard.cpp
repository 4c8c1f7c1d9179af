/*
 * Runs the pop duel on screen, one round at a time, keeping the bubbles' pictures in step with
 * board_ and turn_. A choice of players leads through StartRound to alternating turns. Finger
 * presses and the computer's coroutine both go through PopBubble, which updates board and run and
 * notices the last bubble. EndRound then records the loser, pays and schedules the result panel,
 * from which Rematch or ChangePlayers lays out a new board. playing_, mode_ and side_ decide which
 * presses count, so they are set before the labels and the Done button are refreshed from them.
 */
#include "toys/duel/DuelBoard.h"

#include <fmt/format.h>

#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundController.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "toys/OnMouseClickObject.h"
#include "toys/ToyBoard.h"

namespace {
constexpr const char* kRefusedHint = "Pop next to your run, in the same row";
constexpr const char* kRulesHint = "Pop neighbours in one row, then Done";
}  // namespace

// A round's end sounds like the bubble board's completion; the rematch like its replay.
DuelBoard::DuelBoard()
    : ToyBoardBase({
          .home = {Cue::Selection, Cue::Click, Cue::Interstitial},
          .back = {Cue::Click, Cue::Failure, Cue::Interstitial},
          .complete = {Cue::Success, Cue::Click},
          .replay = {Cue::Click, Cue::Interstitial, Cue::Success},
      }) {}

int DuelBoard::Prize(Duel::Level level) {
    switch (level) {
        case Duel::Level::Easy:
            return 10;
        case Duel::Level::Tricky:
            return 20;
        case Duel::Level::Exact:
            return 40;
    }
    return 0;
}

void DuelBoard::OnEnable() {
    PurchaseId = kPurchaseId;
    Wire();
    // Needed on each enable, because OnDisable of the base ends the registration.
    FollowCoins();
    GetHapticsObject();
    // Only a board that was never laid out has no rows, so enabling the screen again keeps the
    // bubbles as they stand.
    if (board_.rows() == 0) NewBoard();
    // "Done" belongs to a round: it stays away while the choice of players is up.
    if (Setup && EndTurnButton) EndTurnButton->gameObject()->SetActive(!Setup->activeSelf());
}

void DuelBoard::Wire() {
    // A second set of listeners would handle each press twice, so wiring happens once however
    // often the board is enabled.
    if (wired_) return;
    wired_ = true;
    for (size_t r = 0; r < bubbles.size(); ++r)
        for (size_t c = 0; c < bubbles[r].size(); ++c) {
            // Copied into the listener by value, as the loop counters are gone by the time a
            // bubble is pressed.
            const int row = static_cast<int>(r), column = static_cast<int>(c);
            bubbles[r][c]->Event.AddListener([this, row, column] { OnBubblePress(row, column); });
        }
}

// A new layout, every bubble unpopped and each row centred; nobody plays it yet.
void DuelBoard::NewBoard() {
    board_ = Duel::Board(Duel::RandomLayout());
    turn_.Clear();
    playing_ = false;
    loser_ = -1;
    const float rows = static_cast<float>(board_.rows());
    for (size_t r = 0; r < rowObjects.size(); ++r) {
        const int row = static_cast<int>(r);
        const bool used = row < board_.rows();
        rowObjects[r]->SetActive(used);
        if (!used) continue;
        // Rows are spread evenly about boardCentre, the first on the positive side: with 4 rows
        // and a rowHeight of 70 they sit at +105, +35, -35 and -105.
        rowObjects[r]->transform().anchoredPosition(
            boardCentre + glm::vec2(0, ((rows - 1) * 0.5f - static_cast<float>(row)) * rowHeight));
        const float length = static_cast<float>(board_.length(row));
        for (size_t c = 0; c < bubbles[r].size(); ++c) {
            GameObject* bubble = bubbles[r][c]->gameObject();
            const bool shown = static_cast<int>(c) < board_.length(row);
            bubble->SetActive(shown);
            // Centred by the row's own length: 3 bubbles at a cellWidth of 66 stand at -66, 0 and
            // 66. Hidden bubbles are placed too, which does no harm.
            bubble->transform().anchoredPosition(
                {(static_cast<float>(c) - (length - 1) * 0.5f) * cellWidth, 0});
            // The bubble objects are reused from round to round, so the popped look of the last
            // one has to be taken off.
            bubble->GetComponent<Image>()->sprite(bubbleLook);
        }
    }
    EndTurnButton->interactable(false);
    if (HintText) HintText->text(kRulesHint);
    ShowRoundLabels(false);
}

// The turn and the hint show while a round is on the board, not over the choice of players.
void DuelBoard::ShowRoundLabels(bool shown) {
    if (TurnPill) TurnPill->gameObject()->SetActive(shown);
    if (HintText) HintText->gameObject()->SetActive(shown);
}

void DuelBoard::PlayTwoPlayers() {
    Choose(Mode::TwoPlayers, Duel::Level::Easy);
}
void DuelBoard::PlayEasy() {
    Choose(Mode::Computer, Duel::Level::Easy);
}
void DuelBoard::PlayTricky() {
    Choose(Mode::Computer, Duel::Level::Tricky);
}
void DuelBoard::PlayExact() {
    Choose(Mode::Computer, Duel::Level::Exact);
}

void DuelBoard::Choose(Mode mode, Duel::Level level) {
    // A choice made while a round is on would restart the turns over a half-popped board.
    if (playing_) return;
    Give({Cue::Click, Cue::Selection});
    StartRound(mode, level);
}

// Player 1 (the player, against the computer) always opens.
void DuelBoard::StartRound(Mode mode, Duel::Level level) {
    mode_ = mode;
    level_ = level;
    side_ = 0;
    playing_ = true;
    turn_.Clear();
    Setup->SetActive(false);
    EndTurnButton->gameObject()->SetActive(true);
    CompletePanel->SetActive(false);
    ShowRoundLabels(true);
    ShowTurn();
    LogRound("Duel_RoundStart", "");
}

void DuelBoard::ShowTurn() {
    std::string who;
    if (mode_ == Mode::Computer)
        who = side_ == 0 ? "Your turn" : "Computer's turn";
    else
        who = fmt::format("Player {}'s turn", side_ + 1);
    TurnText->text(who);
    if (TurnPill && static_cast<size_t>(side_) < sideColour.size())
        TurnPill->color(sideColour[static_cast<size_t>(side_)]);
    // Done needs a round in progress, a human side and at least one pop; EndTurn tests the same
    // three conditions again.
    EndTurnButton->interactable(playing_ && !ComputersTurn() && !turn_.empty());
}

void DuelBoard::OnBubblePress(int row, int column) {
    if (!playing_ || ComputersTurn()) return;
    if (!turn_.CanExtend(board_, row, column)) {
        // Only a bubble that is still there gets the explanation; a press on a popped one passes
        // without a word.
        if (board_.present(row, column) && HintText) HintText->text(kRefusedHint);
        return;
    }
    if (HintText) HintText->text(kRulesHint);
    PopBubble(row, column);
}

// One pop of the side whose turn it is: its colour and a pop sound, and under a finger a light
// vibration. The last bubble ends the round.
void DuelBoard::PopBubble(int row, int column) {
    // Board and run change together before anything is shown, since ShowTurn reads turn_ to enable
    // Done.
    board_.Pop(row, column);
    turn_.Add(row, column);
    GameObject* bubble =
        bubbles[static_cast<size_t>(row)][static_cast<size_t>(column)]->gameObject();
    bubble->GetComponent<Image>()->sprite(poppedLook[static_cast<size_t>(side_)]);
    if (!ComputersTurn()) haptics->SelectionButton();
    if (auto* sc = FindObjectOfType<SoundController>()) sc->playSoundRandom(sc->Sound1);
    // Tested before ShowTurn, which would otherwise write a turn over the "Round over" text.
    if (board_.left() == 0) {
        EndRound();
        return;
    }
    ShowTurn();
}

void DuelBoard::EndTurn() {
    if (!playing_ || ComputersTurn() || turn_.empty()) return;
    SoundManager::Click();
    // The run must be emptied, or the next side could only extend this one.
    turn_.Clear();
    side_ = 1 - side_;
    ShowTurn();
    if (ComputersTurn()) StartCoroutine(ComputerTurn());
}

// The computer thinks a moment, pops its run one bubble at a time and hands over.
Routine DuelBoard::ComputerTurn() {
    co_await Wait::Seconds(thinkSeconds);
    // The whole run is chosen once. It stays valid across the waits because OnBubblePress refuses
    // presses during the computer's turn.
    const Duel::Move move = Duel::ChooseMove(board_, level_);
    // The end is exclusive: first 2 with count 3 pops columns 2, 3 and 4.
    for (int c = move.first; c < move.first + move.count; ++c) {
        PopBubble(move.row, c);
        // PopBubble may have ended the round; going on would hand over a turn that no longer
        // exists.
        if (!playing_) co_return;
        co_await Wait::Seconds(popSeconds);
    }
    co_await Wait::Seconds(handOverSeconds);
    turn_.Clear();
    side_ = 0;
    ShowTurn();
}

// The side that popped the last bubble loses. A win against the computer pays its coins with
// the play counted, in one write; a two-player round only counts the play.
void DuelBoard::EndRound() {
    playing_ = false;
    // Set before Pay and LogRound, as Outcome works from loser_ alone to name the result.
    loser_ = side_;
    TurnText->text("Round over");
    EndTurnButton->interactable(false);
    // Paid at once and not with the panel, so the coins do not depend on the delayed ShowResult.
    Pay();
    LogRound("Duel_RoundEnd", Outcome());
    Invoke(&DuelBoard::ShowResult, "ShowResult", resultSeconds);
}

std::string DuelBoard::Outcome() const {
    // Side 1 is the computer here, so its popping the last bubble is the player's win.
    if (mode_ == Mode::Computer) return loser_ == 1 ? "win" : "lose";
    return loser_ == 1 ? "player1" : "player2";
}

void DuelBoard::Pay() {
    const std::string played = ToyBoard::PlayedKey(PurchaseId);
    PrefBatch batch;
    batch.SetInt(played, SaturatingAdd(PlayerData::GetInt(played, 0), 1));
    // Two-player rounds yield "player1" or "player2" and so never reach the prize.
    if (Outcome() == "win")
        batch.SetInt(PlayerData::kCoinsKey, SaturatingAdd(PlayerData::Coins(), Prize(level_)));
    PlayerData::Write(batch);
}

void DuelBoard::LogRound(const std::string& event, const std::string& outcome) {
    std::vector<AnalyticsParameter> params = {
        {"mode", mode_ == Mode::Computer ? "computer" : "two_players"},
        {"level", mode_ == Mode::Computer ? Duel::LevelName(level_) : "none"},
    };
    // The start of a round passes an empty outcome, and its event then carries no such parameter.
    if (!outcome.empty()) params.emplace_back("outcome", outcome);
    LogAnalyticsEvent(event, params);
}

void DuelBoard::ShowResult() {
    const std::string outcome = Outcome();
    // Between two players somebody has won either way, so such a round gets the winning picture
    // and cues.
    const bool won = outcome != "lose";
    if (mode_ == Mode::Computer) {
        ResultText->text(won ? "You win!" : "You lose");
        ResultMessage->text(won ? Duel::LevelTitle(level_) + " popped the last bubble."
                                : "You popped the last bubble.");
    } else {
        // Sides count from 0 and players from 1: loser_ 0 gives "Player 2 wins" and "Player 1
        // popped the last bubble."
        ResultText->text(fmt::format("Player {} wins", 2 - loser_));
        ResultMessage->text(fmt::format("Player {} popped the last bubble.", loser_ + 1));
    }
    ResultPicture->sprite(won ? winPicture : losePicture);
    const bool paid = outcome == "win";
    PrizeRow->SetActive(paid);
    if (ResultCard)
        ResultCard->transform().sizeDelta(
            {ResultCard->transform().sizeDelta().x, paid ? cardHeightPaid : cardHeight});
    if (paid) PrizeText->text(fmt::format("+{}", Prize(level_)));
    // The cues are given directly instead of through Complete, which would count the play a second
    // time after Pay.
    Give(won ? feedback().complete : Cues{Cue::Failure, Cue::Click});
    CompletePanel->SetActive(true);
}

void DuelBoard::Rematch() {
    if (playing_) return;
    Give(feedback().replay);
    NewBoard();
    // NewBoard leaves mode_ and level_ alone, so the same pairing starts again; StartRound also
    // closes the result panel.
    StartRound(mode_, level_);
    StartCoroutine(callRv());
}

void DuelBoard::ChangePlayers() {
    if (playing_) return;
    SoundManager::Click();
    NewBoard();
    CompletePanel->SetActive(false);
    Setup->SetActive(true);
    // NewBoard only disables Done; here it is hidden as well until StartRound shows it again.
    EndTurnButton->gameObject()->SetActive(false);
}
