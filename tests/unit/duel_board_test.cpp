/*
 * Plays the duel through its scene: taps go in by object path, and texts, panels, sprites, coins
 * and logged events are compared with the board the component exposes. A test opens the scene from
 * a seed, picks the players on the setup card, then alternates pops with a tap on Done until
 * playing() turns false. Where the outcome matters, a seed is searched for whose opener can or
 * cannot win, and the moves come from ExactMove, so the result follows from the rules and not from
 * luck. The result panel comes late, so frames have to run before it is read.
 */
#include <climits>
#include <string>
#include <vector>

#include "scenes/ShopScenes.h"
#include "support/CommitLog.h"
#include "toys/OnMouseClickObject.h"
#include "toys/duel/DuelBoard.h"
#include "unit/toys_fixture.h"

using Duel::Level;
using Duel::Move;

namespace {
// Rows and columns count from 0 in the rules and from 1 in the scene: (0, 0) is Duel/Row1/Bubble1.
std::string BubblePath(int row, int column) {
    return "Duel/Row" + std::to_string(row + 1) + "/Bubble" + std::to_string(column + 1);
}
}  // namespace

class DuelBoardTest : public ToyFixture {
protected:
    // The seed is set before the scene opens, because the first board is dealt from the random
    // state at that point.
    DuelBoard* OpenDuel(uint64_t seed = 1) {
        Random::InitState(seed);
        Open(Scenes::kDuelScene);
        return FindObjectOfType<DuelBoard>();
    }
    // Opens the duel on the first board from seed 1 on whose opening the first player can
    // (or cannot) win.
    DuelBoard* OpenWhereOpenerWins(bool wins) {
        // The search has no upper bound and ends only when a seed fits. Each try opens the scene
        // again, so only the board returned last is valid.
        for (uint64_t seed = 1;; ++seed) {
            DuelBoard* board = OpenDuel(seed);
            if (Duel::CanWin(board->board().Heaps()) == wins) return board;
        }
    }
    // Takes the first text on the object or below it, so a button's path gives its label. The type
    // is written ::Text because this method hides the name.
    std::string Text(const std::string& path) {
        return Find(path)->GetComponentInChildren<::Text>(true)->text();
    }
    // Taps from left to right, so each bubble is next to the run so far and is not refused: {0, 4,
    // 2} taps columns 4 and 5. It must be the player's turn.
    void Play(const Move& m) {
        for (int c = m.first; c < m.first + m.count; ++c) Tap(BubblePath(m.row, c));
    }
    // The player's turn as Exact would play it, then Done; then the computer's turn runs out.
    void PlayPerfectTurn(DuelBoard* board) {
        Play(Duel::ExactMove(board->board()));
        // Popping the last bubble ends the round at once, so there is no turn left to hand over.
        if (!board->playing()) return;
        Tap("Duel/EndTurn");
        // Side 1 is the computer. The wait also ends when the computer finishes the round, and
        // after 600 frames at the latest.
        for (int i = 0; i < 600 && board->playing() && board->side() == 1; ++i) Frames(1);
    }
    void PlayRoundOut(DuelBoard* board) {
        while (board->playing()) PlayPerfectTurn(board);
        Frames(70);  // the result panel follows a second later
    }
    // Keeps the order of the log and drops the events of other parts of the app. rfind with
    // position 0 looks at the start of the name only, so this is a prefix test.
    std::vector<AnalyticsEvent> DuelEvents() {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : AnalyticsStandIn::RecentEvents())
            if (e.name.rfind("Duel_", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(DuelBoardTest, EachRoundLaysOutThreeToSixRowsCentredAndShowsTheChoiceOfPlayers) {
    DuelBoard* board = OpenDuel();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->bubbles.size(), 6u);
    EXPECT_TRUE(Find("Duel/Setup")->activeSelf());
    EXPECT_FALSE(Find("Duel/Result")->activeSelf());
    EXPECT_FALSE(board->EndTurnButton->interactable());
    EXPECT_EQ(Text("Duel/EndTurn"), "Done");
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const Duel::Board& b = board->board();
        ASSERT_GE(b.rows(), Duel::kMinRows);
        // The scene holds all the rows and bubbles there can be; those the dealt board does not
        // use are present but inactive.
        for (int r = 0; r < Duel::kMaxRows; ++r) {
            EXPECT_EQ(Find("Duel/Row" + std::to_string(r + 1))->activeSelf(), r < b.rows());
            if (r >= b.rows()) continue;
            float middle = 0;
            for (int c = 0; c < Duel::kMaxRowLength; ++c) {
                GameObject* bubble = Find(BubblePath(r, c));
                EXPECT_EQ(bubble->activeSelf(), c < b.length(r)) << r << " " << c;
                EXPECT_EQ(bubble->GetComponent<Image>()->sprite(), board->bubbleLook);
                if (c < b.length(r)) middle += bubble->transform().anchoredPosition().x;
            }
            // Positions placed evenly around 0 cancel out, as -s, 0 and s do for three bubbles, so
            // the sum needs no division by the count.
            EXPECT_NEAR(middle, 0.0f, 0.01f);
        }
        board->ChangePlayers();
    }
}

TEST_F(DuelBoardTest, ATurnPopsNeighboursOfOneRowAndDoneHandsOver) {
    DuelBoard* board = OpenDuel();
    Tap("Duel/Setup/Card/TwoPlayers");
    ASSERT_TRUE(board->playing());
    EXPECT_EQ(Text("Duel/Turn"), "Player 1's turn");
    const int left = board->board().left();
    Tap("Duel/EndTurn");  // nothing popped yet
    EXPECT_EQ(Text("Duel/Turn"), "Player 1's turn");
    auto haptics = RecordHaptics(board);
    // Sounds are counted from here on, so the count below is that of the single pop.
    Audio::ClearPlayed();
    ASSERT_GE(board->board().length(0), 1);
    Tap(BubblePath(0, 0));
    EXPECT_FALSE(board->board().present(0, 0));
    // A popped bubble shows who popped it: look 0 for the first player here, look 1 for the second
    // at the end of the test.
    EXPECT_EQ(Find(BubblePath(0, 0))->GetComponent<Image>()->sprite(), board->poppedLook[0]);
    EXPECT_EQ(*haptics, (std::vector<std::string>{"Selection"}));
    EXPECT_EQ(Played("pop_", "Sounds"), 1);
    EXPECT_TRUE(board->EndTurnButton->interactable());
    // Another row, and the same row away from the run, are refused with a hint.
    Tap(BubblePath(1, 0));
    EXPECT_TRUE(board->board().present(1, 0));
    EXPECT_EQ(Text("Duel/Hint"), "Pop next to your run, in the same row");
    // The refused tap left the count alone; only the first pop is missing from it.
    EXPECT_EQ(board->board().left(), left - 1);
    Tap("Duel/EndTurn");
    EXPECT_EQ(Text("Duel/Turn"), "Player 2's turn");
    // Done is off again until this player pops something. A new turn also starts with an empty
    // run, so the bubble refused a moment ago may now be popped.
    EXPECT_FALSE(board->EndTurnButton->interactable());
    Tap(BubblePath(1, 0));
    EXPECT_FALSE(board->board().present(1, 0));
    EXPECT_EQ(Find(BubblePath(1, 0))->GetComponent<Image>()->sprite(), board->poppedLook[1]);
}

TEST_F(DuelBoardTest, TheComputerTakesItsTurnWhilePressesWait) {
    DuelBoard* board = OpenWhereOpenerWins(true);
    Tap("Duel/Setup/Card/Exact");
    EXPECT_EQ(Text("Duel/Turn"), "Your turn");
    // WinningMove has a move to give only where the side to move can win, which is why the board
    // was searched for above.
    Play(*Duel::WinningMove(board->board()));
    // A copy, not a reference: the computer is about to change the live board, and the checks
    // below need the state it started from.
    const Duel::Board before = board->board();
    Tap("Duel/EndTurn");
    EXPECT_EQ(Text("Duel/Turn"), "Computer's turn");
    auto haptics = RecordHaptics(board);
    Audio::ClearPlayed();
    // Not the player's turn: a press pops nothing.
    const std::vector<Move> moves = before.LegalMoves();
    // This bubble belongs to a legal move on the current board, so the press can only be refused
    // because of whose turn it is.
    Tap(BubblePath(moves.back().row, moves.back().first));
    EXPECT_EQ(board->board().left(), before.left());
    for (int i = 0; i < 600 && board->side() == 1; ++i) Frames(1);
    EXPECT_EQ(Text("Duel/Turn"), "Your turn");
    EXPECT_LT(board->board().left(), before.left());
    // Its pops sound, and nothing vibrates without a finger on the screen.
    EXPECT_EQ(Played("pop_", "Sounds"), before.left() - board->board().left());
    EXPECT_TRUE(haptics->empty());
    // A winning move hands over a board from which the other side cannot win, so this confirms
    // that the player's move was one.
    EXPECT_FALSE(Duel::CanWin(before.Heaps()));
}

// A round against the computer at each level: the coins of a win, once, with the play
// counted in the same commit; a loss and a two-player round pay nothing.
TEST_F(DuelBoardTest, AWinAgainstTheComputerPaysByLevelOnceInOneCommit) {
    struct Case {
        const char* button;
        Level level;
        int prize;
    } cases[] = {
        {"Easy", Level::Easy, 10}, {"Tricky", Level::Tricky, 20}, {"Exact", Level::Exact, 40}};
    int plays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // With perfect play from a board the opener can win, even the Exact level has to lose, so
        // each case reaches the prize.
        DuelBoard* board = OpenWhereOpenerWins(true);
        PlayerData::Coins(100);
        // Installed after the coins are set to 100, so that write is not among the commits counted
        // below.
        CommitLog* log = CommitLog::Install();
        Tap(std::string("Duel/Setup/Card/") + c.button);
        EXPECT_EQ(board->level(), c.level);
        PlayRoundOut(board);
        EXPECT_TRUE(Find("Duel/Result")->activeSelf());
        EXPECT_EQ(Text("Duel/Result"), "You win!");
        EXPECT_EQ(Text("Duel/Result/Card/Prize"), "+" + std::to_string(c.prize));
        EXPECT_EQ(PlayerData::Coins(), 100 + c.prize);
        // The count of plays carries over from case to case, through Engine::Reset, so it is 1, 2
        // and then 3.
        EXPECT_EQ(PlaysOf("Duel"), ++plays);
        // Exactly one commit touches the coins, and it holds the play counter too: neither can be
        // saved without the other.
        EXPECT_EQ(log->CommitsOf("coins"),
                  (std::vector<CommitLog::Keys>{{"coins", "iSPlayedDuel"}}));
        Frames(120);  // the panel stays; nothing pays again
        EXPECT_EQ(PlayerData::Coins(), 100 + c.prize);
        Engine::Reset();
    }
}

TEST_F(DuelBoardTest, ALossAndATwoPlayerRoundPayNothing) {
    // The opener cannot win here and Exact makes no mistake, so the player loses even with the
    // best moves.
    DuelBoard* board = OpenWhereOpenerWins(false);
    Tap("Duel/Setup/Card/Exact");
    PlayRoundOut(board);
    EXPECT_EQ(Text("Duel/Result"), "You lose");
    EXPECT_FALSE(Find("Duel/Result/Card/Prize")->activeSelf());
    EXPECT_EQ(PlayerData::Coins(), 0);
    // A lost round pays nothing but still counts as played.
    EXPECT_EQ(PlaysOf("Duel"), 1);

    Tap("Duel/Result/Card/Players");
    EXPECT_TRUE(Find("Duel/Setup")->activeSelf());
    Tap("Duel/Setup/Card/TwoPlayers");
    // The test moves for both players, so there is no computer's turn to wait for. Done is left
    // out after the move that ends the round.
    while (board->playing()) {
        Play(Duel::ExactMove(board->board()));
        if (board->playing()) Tap("Duel/EndTurn");
    }
    Frames(70);
    // Once the round is over, side() names the loser: 0 means that Player 2 has won.
    const std::string winner = board->side() == 0 ? "Player 2 wins" : "Player 1 wins";
    EXPECT_EQ(Text("Duel/Result"), winner);
    EXPECT_EQ(PlayerData::Coins(), 0);
    EXPECT_EQ(PlaysOf("Duel"), 2);
}

TEST_F(DuelBoardTest, CoinsOfAWinStopAtTheTopOfTheRange) {
    DuelBoard* board = OpenWhereOpenerWins(true);
    // Only 5 below the limit, while the prize for Exact is 40: a plain int addition would
    // overflow, so the sum has to stop at INT_MAX.
    PlayerData::Coins(INT_MAX - 5);
    Tap("Duel/Setup/Card/Exact");
    PlayRoundOut(board);
    EXPECT_EQ(PlayerData::Coins(), INT_MAX);
}

TEST_F(DuelBoardTest, RoundsAreLoggedWithModeLevelAndOutcomeAndARematchIsANewBoard) {
    DuelBoard* board = OpenWhereOpenerWins(true);
    Tap("Duel/Setup/Card/Tricky");
    PlayRoundOut(board);
    // Copied before the rematch, which puts a new board in the place of this one.
    const Duel::Board finished = board->board();
    Tap("Duel/Result/Card/Rematch");
    EXPECT_FALSE(Find("Duel/Result")->activeSelf());
    EXPECT_TRUE(board->playing());
    EXPECT_EQ(board->level(), Level::Tricky);
    EXPECT_EQ(finished.left(), 0);
    int bubbles = 0;
    for (int r = 0; r < board->board().rows(); ++r) bubbles += board->board().length(r);
    // As many bubbles are left as the rows are long, so nothing of the new board is popped yet.
    EXPECT_EQ(board->board().left(), bubbles);
    const std::vector<AnalyticsEvent> events = DuelEvents();
    ASSERT_EQ(events.size(), 3u);
    const std::vector<AnalyticsParameter> tricky = {{"mode", "computer"}, {"level", "tricky"}};
    EXPECT_EQ(events[0].name, "Duel_RoundStart");
    EXPECT_EQ(events[0].params, tricky);
    EXPECT_EQ(events[1].name, "Duel_RoundEnd");
    // The result panel is hidden by now, but its text is still that of the finished round and
    // gives the outcome to expect.
    const std::string outcome = Text("Duel/Result") == "You win!" ? "win" : "lose";
    std::vector<AnalyticsParameter> ended = tricky;
    // The parameters are compared as a list, so the outcome has to come after mode and level.
    ended.emplace_back("outcome", outcome);
    EXPECT_EQ(events[1].params, ended);
    EXPECT_EQ(events[2].name, "Duel_RoundStart");
}

TEST_F(DuelBoardTest, LeavingGoesHomeOrBackToTheToyList) {
    for (const Leave& leave : {Leave{"Duel/Home", "MainMenu", "Selection"},
                               Leave{"Duel/Back", "LevelSelection", "Failure"}}) {
        SCOPED_TRACE(leave.button);
        // Leaving goes to another scene, so the duel is opened afresh for each button.
        DuelBoard* board = OpenDuel();
        ASSERT_TRUE(board->Setup->activeSelf());  // the top bar works over the choice
        ExpectLeave(board, leave, 1, "");
    }
}

// The last entry of the toy list: free (no price tag), marked new until a round is played,
// with its own picture, and it opens the duel.
TEST_F(DuelBoardTest, TheToyListEndsWithTheDuelFreeWithAPictureOfItsOwn) {
    Scenes::RegisterShopScenes();
    for (int plays : {0, 1}) {
        SCOPED_TRACE(plays);
        // This is the same counter a finished round raises: at 0 the entry is marked new, at 1 the
        // mark is gone.
        PlayerData::SetInt("iSPlayedDuel", plays);
        Open("LevelSelection");
        Transform* list = Find("Canvas/List") ? &Find("Canvas/List")->transform() : nullptr;
        ASSERT_NE(list, nullptr);
        GameObject* entry = list->GetChild(list->childCount() - 1)->gameObject();
        EXPECT_EQ(entry->name(), "Duel");
        EXPECT_FALSE(Find("Canvas/List/Duel/PriceTag")->activeSelf());
        EXPECT_EQ(Find("Canvas/List/Duel/New")->activeSelf(), plays == 0);
        EXPECT_EQ(Text("Canvas/List/Duel/Name"), "Duel");
        EXPECT_EQ(Find("Canvas/List/Duel/Icon/Picture")->GetComponent<Image>()->sprite(),
                  GetSprite("toy_duel"));
    }
    Tap("Canvas/List/Duel");
    // The scene change gets a frame to take effect before the active scene is read.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Duel");
    // The player had no coins, and the duel opened all the same without taking any.
    EXPECT_EQ(PlayerData::Coins(), 0);
}
