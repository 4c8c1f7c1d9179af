/*
 * Checks the rules of the duel on bare boards, with no scene. Boards are drawn as text and turned
 * into lengths and pops; heaps, legal moves and the growth of a turn are then compared with tables
 * worked out by hand. Random layouts are checked over many seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/services/Random.h"
#include "toys/duel/DuelRules.h"

using Duel::Board;
using Duel::Move;
using Duel::TurnRun;

namespace {
// A board from rows written as 'o' (there) and '.' (popped).
Board FromText(const std::vector<std::string>& rows) {
    // The board starts full from the row lengths, and the gaps are popped afterwards: "oo.o" is a
    // row of 4 with column 2 popped, which leaves 3.
    std::vector<int> lengths;
    for (const auto& r : rows) lengths.push_back(static_cast<int>(r.size()));
    Board board(lengths);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '.') board.Pop(static_cast<int>(r), static_cast<int>(c));
    return board;
}
}  // namespace

// A heap never spans two rows, and a row popped empty adds none: "oo.oooo" gives 2 and 4,
// "......." gives nothing.
TEST(DuelRulesTest, HeapsAreTheRunsBetweenGapsInRowOrder) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> heaps;
        int left;
    } cases[] = {
        {{"ooooooo"}, {7}, 7},
        {{"oo.oooo", "o", ".......", "o.o.o.o"}, {2, 4, 1, 1, 1, 1, 1}, 11},
        {{".o.", "..o"}, {1, 1}, 2},
        {{"...", "."}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        const Board board = FromText(c.rows);
        EXPECT_EQ(board.Heaps(), c.heaps);
        EXPECT_EQ(board.left(), c.left);
    }
}

// The refused moves each break one rule: {0, 1, 3} crosses the gap at column 2, {0, 5, 3} runs
// past the end of a row of 7, {1, 0, 0} takes nothing and {2, 0, 1} names a row that is not there.
TEST(DuelRulesTest, AMoveTakesBubblesThatAreThereAllInOneRow) {
    Board board = FromText({"oo.oooo", "ooo"});
    struct Case {
        Move move;
        bool legal;
    } cases[] = {
        {{0, 0, 2}, true},   {{0, 3, 4}, true},   {{1, 1, 1}, true},  {{0, 1, 3}, false},
        {{0, 2, 1}, false},  {{0, 5, 3}, false},  {{1, 0, 0}, false}, {{2, 0, 1}, false},
        {{-1, 0, 1}, false}, {{1, -1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.move.row << " " << c.move.first << " " << c.move.count);
        EXPECT_EQ(board.IsLegal(c.move), c.legal);
    }
    EXPECT_FALSE(board.Apply({0, 1, 3}));
    // A refused move pops nothing, not even the part of it that was there: 6 + 3 are left.
    EXPECT_EQ(board.left(), 9);
    EXPECT_TRUE(board.Apply({0, 4, 2}));
    // Columns 4 and 5 came out of the heap at 3 to 6, so 3 and 6 stay behind as two heaps of one.
    EXPECT_EQ(board.Heaps(), (std::vector<int>{2, 1, 1, 3}));
    EXPECT_EQ(board.left(), 7);
}

TEST(DuelRulesTest, LegalMovesAreEveryRunOfNeighbours) {
    // A run of n has n (n + 1) / 2 sub-runs.
    EXPECT_EQ(Board({7}).LegalMoves().size(), 28u);
    const Board board = FromText({"oo.o", "."});
    // The order counts here: by row, then by first column, then by length.
    EXPECT_EQ(board.LegalMoves(), (std::vector<Move>{{0, 0, 1}, {0, 0, 2}, {0, 1, 1}, {0, 3, 1}}));
    EXPECT_TRUE(FromText({"..", "."}).LegalMoves().empty());
}

TEST(DuelRulesTest, RowLengthsAreClampedToTheBoard) {
    const Board board({0, 9, 3});
    EXPECT_EQ(board.length(0), 1);
    EXPECT_EQ(board.length(1), Duel::kMaxRowLength);
    EXPECT_EQ(board.left(), 1 + Duel::kMaxRowLength + 3);
    // A row past the last one has length 0 rather than being an error.
    EXPECT_EQ(board.length(3), 0);
}

TEST(DuelRulesTest, LayoutsHaveThreeToSixRowsOfOneToSevenAndRepeatForASeed) {
    std::set<int> rowCounts, lengths;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        const std::vector<int> layout = Duel::RandomLayout();
        Random::InitState(seed);
        EXPECT_EQ(Duel::RandomLayout(), layout);
        rowCounts.insert(static_cast<int>(layout.size()));
        for (int n : layout) lengths.insert(n);
    }
    // Equal sets show two things: no value falls outside the range, and each value in it does turn
    // up within the 300 seeds.
    EXPECT_EQ(rowCounts, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(lengths, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(DuelRulesTest, ATurnGrowsOneRunOfOneRow) {
    Board board = FromText({"ooooooo", "oo.oooo"});
    TurnRun turn;
    EXPECT_TRUE(turn.empty());
    EXPECT_FALSE(turn.CanExtend(board, 1, 2));  // already popped
    ASSERT_TRUE(turn.CanExtend(board, 0, 3));
    // The turn only remembers its run and does not pop anything itself, so Pop and Add go
    // together, after CanExtend has been asked.
    board.Pop(0, 3);
    turn.Add(0, 3);
    struct Case {
        int row, column;
        bool allowed;
    } cases[] = {
        {0, 2, true},  {0, 4, true},  {0, 3, false}, {0, 1, false},
        {0, 5, false}, {1, 3, false}, {1, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.column);
        EXPECT_EQ(turn.CanExtend(board, c.row, c.column), c.allowed);
    }
    for (int column : {2, 1, 4}) {
        ASSERT_TRUE(turn.CanExtend(board, 0, column)) << column;
        board.Pop(0, column);
        turn.Add(0, column);
    }
    // Starting at 3, the run grew to the left by 2 and 1 and to the right by 4: first column 1,
    // four bubbles.
    EXPECT_EQ(turn.move(), (Move{0, 1, 4}));
    // The run stops at a gap: column 0 and 5 go on, nothing across a popped bubble.
    EXPECT_TRUE(turn.CanExtend(board, 0, 0));
    EXPECT_TRUE(turn.CanExtend(board, 0, 5));
    turn.Clear();
    EXPECT_TRUE(turn.empty());
    // With the run cleared, a bubble of another row may start the next one.
    EXPECT_TRUE(turn.CanExtend(board, 1, 6));
}
