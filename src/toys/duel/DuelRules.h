#pragma once
#include <vector>

// The rules of the pop duel, apart from any screen. The board is rows of bubbles; the
// players take turns, and a turn pops one or more neighbouring bubbles of one row. Whoever
// pops the last bubble loses.
namespace Duel {

inline constexpr int kMinRows = 3;
inline constexpr int kMaxRows = 6;
inline constexpr int kMaxRowLength = 7;

// One turn's pops: `count` neighbouring bubbles of `row` from column `first` (from 0).
struct Move {
    int row = 0;
    int first = 0;
    int count = 0;
    bool operator==(const Move&) const = default;
};

// The bubbles of a round, each still there or popped.
class Board {
public:
    Board() = default;
    // A row per length, every bubble there. Lengths outside 1..kMaxRowLength are clamped.
    explicit Board(const std::vector<int>& rowLengths);

    int rows() const { return static_cast<int>(rows_.size()); }
    int length(int row) const;
    // False for a place off the board.
    bool present(int row, int column) const;
    // The bubbles not popped yet.
    int left() const { return left_; }

    // Whether the move pops only bubbles that are there, all in one row, at least one.
    bool IsLegal(const Move& move) const;
    // Pops the bubbles of a legal move; an illegal one changes nothing and returns false.
    bool Apply(const Move& move);
    // Pops one bubble; false when it is not there.
    bool Pop(int row, int column);
    // Every legal move, row by row, left to right, shorter runs first.
    std::vector<Move> LegalMoves() const;
    // The lengths of the runs of bubbles still there (gaps part a row into runs), in row
    // order: the heaps of the game.
    std::vector<int> Heaps() const;

private:
    std::vector<std::vector<bool>> rows_;
    int left_ = 0;
};

// A new layout: 3 to 6 rows of 1 to 7 bubbles each, drawn from the game's random source.
std::vector<int> RandomLayout();

// The run a player has popped in the current turn. The first press pops any bubble; each
// further press must be in the same row, right next to the run.
class TurnRun {
public:
    bool empty() const { return count_ == 0; }
    // Whether popping this bubble keeps the turn's pops one run of one row.
    bool CanExtend(const Board& board, int row, int column) const;
    // Notes a popped bubble (one that CanExtend allowed).
    void Add(int row, int column);
    void Clear() { count_ = 0; }
    // What the turn has popped so far.
    Move move() const { return {row_, first_, count_}; }

private:
    int row_ = 0;
    int first_ = 0;
    int count_ = 0;
};

}  // namespace Duel
