#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/services/Random.h"
#include "toys/duel/DuelStrategy.h"

using Duel::Board;
using Duel::Level;
using Duel::Move;

namespace {

using Heaps = std::vector<int>;

Heaps Sorted(Heaps h) {
    std::sort(h.begin(), h.end());
    return h;
}

// The heaps as they lie on a board: packed into rows of seven, one popped bubble between
// neighbours in a row, the rest of a row popped.
Board Packed(const Heaps& heaps) {
    std::vector<std::vector<int>> rows;
    int used = Duel::kMaxRowLength;
    for (int h : heaps) {
        if (used + 1 + h > Duel::kMaxRowLength) {
            rows.emplace_back();
            used = -1;
        }
        rows.back().push_back(h);
        used += 1 + h;
    }
    Board board(std::vector<int>(rows.size(), Duel::kMaxRowLength));
    for (size_t r = 0; r < rows.size(); ++r) {
        int c = 0;
        for (int h : rows[r]) {
            c += h;
            board.Pop(static_cast<int>(r), c++);
        }
        for (; c < Duel::kMaxRowLength; ++c) board.Pop(static_cast<int>(r), c);
    }
    return board;
}

// The plain search the strategy is checked against: every move the rules allow on a board
// that holds the position, remembered by the sorted heaps.
class BruteForce {
public:
    bool Wins(const Heaps& position) {
        const Heaps key = Sorted(position);
        if (key.empty()) return true;
        if (auto it = memory_.find(key); it != memory_.end()) return it->second;
        bool wins = false;
        for (const Heaps& next : Next(key))
            if (!Wins(next)) wins = true;
        memory_[key] = wins;
        return wins;
    }
    // The positions one move away.
    static std::set<Heaps> Next(const Heaps& position) {
        std::set<Heaps> out;
        const Board board(position);
        for (const Move& m : board.LegalMoves()) {
            Board after = board;
            after.Apply(m);
            out.insert(Sorted(after.Heaps()));
        }
        return out;
    }

private:
    std::map<Heaps, bool> memory_;
};

// Every position a board of up to six rows of seven can come to.
std::set<Heaps> EveryPosition() {
    std::set<Heaps> seen;
    std::vector<Heaps> todo = {Heaps(Duel::kMaxRows, Duel::kMaxRowLength)};
    while (!todo.empty()) {
        Heaps p = todo.back();
        todo.pop_back();
        if (!seen.insert(p).second) continue;
        for (const Heaps& next : BruteForce::Next(p))
            if (!seen.count(next)) todo.push_back(next);
    }
    return seen;
}

}  // namespace

// The table: every position up to six rows of seven, the strategy against the plain search.
// From a position that can be won, the exact move leaves one that cannot; from one that
// cannot, it still pops a bubble.
TEST(DuelStrategyTest, ExactPlayAgreesWithABruteForceSearchOfEveryPosition) {
    const std::set<Heaps> positions = EveryPosition();
    ASSERT_GT(positions.size(), 19000u);
    BruteForce brute;
    int winnable = 0;
    for (const Heaps& p : positions) {
        SCOPED_TRACE(testing::PrintToString(p));
        const bool wins = brute.Wins(p);
        winnable += wins;
        ASSERT_EQ(Duel::CanWin(p), wins);
        if (p.empty()) continue;
        for (const Board& board : {Packed(p), Board(p)}) {
            ASSERT_EQ(Sorted(board.Heaps()), p);
            const Move move = Duel::ExactMove(board);
            ASSERT_TRUE(board.IsLegal(move));
            Board after = board;
            after.Apply(move);
            ASSERT_EQ(brute.Wins(after.Heaps()), !wins);
            ASSERT_EQ(Duel::WinningMove(board).has_value(), wins);
            if (!wins) {
                ASSERT_EQ(move.count, 1);
            }
        }
    }
    // Both kinds are common, so the table checks moves of both.
    EXPECT_GT(winnable, 1000);
    EXPECT_GT(static_cast<int>(positions.size()) - winnable, 1000);
}

TEST(DuelStrategyTest, MisereOutcomesOfSmallPositions) {
    struct Case {
        Heaps heaps;
        bool wins;
    } cases[] = {
        {{}, true},    // the other side popped the last bubble
        {{1}, false},  // the last bubble must be popped
        {{2}, true},   // pop one, leave one
        {{1, 1}, true},
        {{1, 1, 1}, false},
        {{3}, true},
        {{2, 2}, false},  // whatever one side does the other mirrors
        {{7, 7, 7, 7, 7, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heaps));
        EXPECT_EQ(Duel::CanWin(c.heaps), c.wins);
    }
}

TEST(DuelStrategyTest, ExactFromALostPositionPopsTheEndOfTheLongestRun) {
    const Board board({2, 2});
    EXPECT_EQ(Duel::ExactMove(board), (Move{0, 1, 1}));
    Board last({3});
    last.Apply({0, 0, 2});
    EXPECT_EQ(Duel::ExactMove(last), (Move{0, 2, 1}));
}

// Easy and Tricky play only legal moves; Easy spreads over every move, and Tricky plays the
// exact move about half the time (a random move is seldom the same one).
TEST(DuelStrategyTest, EasyPlaysAnyMoveAndTrickyTheExactMoveHalfTheTime) {
    const Board board({7, 3, 1});
    const Move exact = Duel::ExactMove(board);
    ASSERT_TRUE(Duel::WinningMove(board).has_value());
    std::set<std::vector<int>> easyMoves;
    int easyExact = 0, trickyExact = 0;
    constexpr int kDraws = 2000;
    Random::InitState(21);
    for (int i = 0; i < kDraws; ++i) {
        const Move easy = Duel::ChooseMove(board, Level::Easy);
        ASSERT_TRUE(board.IsLegal(easy));
        easyMoves.insert({easy.row, easy.first, easy.count});
        easyExact += easy == exact;
        const Move tricky = Duel::ChooseMove(board, Level::Tricky);
        ASSERT_TRUE(board.IsLegal(tricky));
        trickyExact += tricky == exact;
        ASSERT_EQ(Duel::ChooseMove(board, Level::Exact), exact);
    }
    EXPECT_EQ(easyMoves.size(), board.LegalMoves().size());
    EXPECT_LT(easyExact, kDraws / 10);
    EXPECT_GT(trickyExact, kDraws * 4 / 10);
    EXPECT_LT(trickyExact, kDraws * 6 / 10);
}

TEST(DuelStrategyTest, LevelNames) {
    EXPECT_EQ(Duel::LevelName(Level::Easy), "easy");
    EXPECT_EQ(Duel::LevelName(Level::Tricky), "tricky");
    EXPECT_EQ(Duel::LevelName(Level::Exact), "exact");
    EXPECT_EQ(Duel::LevelTitle(Level::Tricky), "Tricky");
}
