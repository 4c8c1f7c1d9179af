#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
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

// The plain search the strategy is checked against: every position a board of up to six
// rows of seven can come to, found by making every move there is (any run of neighbours of
// any run of bubbles), and its outcome worked out from the positions one move on, the
// positions with the fewest bubbles first. A position is written as its sorted heap sizes,
// "1147" for heaps of 1, 1, 4 and 7.
class BruteForce {
public:
    BruteForce() {
        std::vector<std::string> todo = {std::string(Duel::kMaxRows, Digit(Duel::kMaxRowLength))};
        index_[todo[0]] = 0;
        positions_.push_back(todo[0]);
        next_.emplace_back();
        while (!todo.empty()) {
            const std::string p = todo.back();
            todo.pop_back();
            const int at = index_.at(p);
            for (const std::string& n : Next(p)) {
                auto [it, added] = index_.emplace(n, static_cast<int>(positions_.size()));
                if (added) {
                    positions_.push_back(n);
                    next_.emplace_back();
                    todo.push_back(n);
                }
                next_[static_cast<size_t>(at)].push_back(it->second);
            }
        }
        std::vector<int> order(positions_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return Bubbles(positions_[static_cast<size_t>(a)]) <
                   Bubbles(positions_[static_cast<size_t>(b)]);
        });
        wins_.assign(positions_.size(), false);
        for (int p : order) {
            bool wins = positions_[static_cast<size_t>(p)].empty();  // the other side popped last
            for (int n : next_[static_cast<size_t>(p)])
                wins = wins || !wins_[static_cast<size_t>(n)];
            wins_[static_cast<size_t>(p)] = wins;
        }
    }
    size_t size() const { return positions_.size(); }
    Heaps Position(size_t i) const {
        Heaps h;
        for (char c : positions_[i]) h.push_back(c - '0');
        return h;
    }
    bool Wins(size_t i) const { return wins_[i]; }
    bool Wins(const Heaps& position) const {
        std::string key;
        for (int h : Sorted(position)) key += Digit(h);
        return wins_[static_cast<size_t>(index_.at(key))];
    }

private:
    static char Digit(int h) { return static_cast<char>('0' + h); }
    static int Bubbles(const std::string& p) {
        int n = 0;
        for (char c : p) n += c - '0';
        return n;
    }
    static std::vector<std::string> Next(const std::string& p) {
        std::vector<std::string> out;
        for (size_t i = 0; i < p.size(); ++i) {
            if (i > 0 && p[i] == p[i - 1]) continue;  // the same moves as the heap before
            const int size = p[i] - '0';
            std::string rest = p;
            rest.erase(i, 1);
            for (int first = 0; first < size; ++first)
                for (int end = first + 1; end <= size; ++end) {
                    std::string n = rest;
                    if (first > 0) n += Digit(first);
                    if (end < size) n += Digit(size - end);
                    std::sort(n.begin(), n.end());
                    out.push_back(std::move(n));
                }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    std::map<std::string, int> index_;
    std::vector<std::string> positions_;
    std::vector<std::vector<int>> next_;
    std::vector<bool> wins_;
};

}  // namespace

// The table: every position up to six rows of seven, the strategy against the plain search.
// From a position that can be won, the exact move leaves one that cannot; from one that
// cannot, it still pops a bubble.
TEST(DuelStrategyTest, ExactPlayAgreesWithABruteForceSearchOfEveryPosition) {
    const BruteForce brute;
    ASSERT_GT(brute.size(), 19000u);
    int winnable = 0;
    for (size_t i = 0; i < brute.size(); ++i) {
        const Heaps p = brute.Position(i);
        const bool wins = brute.Wins(i);
        winnable += wins;
        ASSERT_EQ(Duel::CanWin(p), wins) << testing::PrintToString(p);
        if (p.empty()) continue;
        for (const Board& board : {Packed(p), Board(p)}) {
            ASSERT_EQ(Sorted(board.Heaps()), p);
            const Move move = Duel::ExactMove(board);
            ASSERT_TRUE(board.IsLegal(move)) << testing::PrintToString(p);
            Board after = board;
            after.Apply(move);
            ASSERT_EQ(brute.Wins(after.Heaps()), !wins) << testing::PrintToString(p);
            ASSERT_EQ(Duel::WinningMove(board).has_value(), wins) << testing::PrintToString(p);
            if (!wins) {
                ASSERT_EQ(move.count, 1) << testing::PrintToString(p);
            }
        }
    }
    // Both kinds are common, so the table checks moves of both.
    EXPECT_GT(winnable, 1000);
    EXPECT_GT(static_cast<int>(brute.size()) - winnable, 1000);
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
