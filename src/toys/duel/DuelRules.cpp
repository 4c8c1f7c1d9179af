/*
 * Holds the duel's board and the run of the current turn, with no screen attached. Pop is the one
 * place where a bubble goes, which keeps left_ equal to the bubbles present. TurnRun checks a
 * press against the board but does not pop, so callers pair Add with Pop.
 */
#include "toys/duel/DuelRules.h"

#include <algorithm>

#include "platform/services/Random.h"

namespace Duel {

Board::Board(const std::vector<int>& rowLengths) {
    for (int n : rowLengths) {
        // A length of 0 becomes 1 and 9 becomes 7, so no row starts empty.
        const int length = std::clamp(n, 1, kMaxRowLength);
        rows_.emplace_back(static_cast<size_t>(length), true);
        left_ += length;
    }
}

int Board::length(int row) const {
    return row >= 0 && row < rows() ? static_cast<int>(rows_[static_cast<size_t>(row)].size()) : 0;
}

bool Board::present(int row, int column) const {
    // The bounds are tested first; length gives 0 for a row off the board, so nothing is indexed
    // there.
    return column >= 0 && column < length(row) &&
           rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool Board::IsLegal(const Move& move) const {
    if (move.count < 1) return false;
    for (int c = move.first; c < move.first + move.count; ++c)
        if (!present(move.row, c)) return false;
    return true;
}

bool Board::Apply(const Move& move) {
    // The whole move is checked before the first pop, so a refused one leaves no row half popped.
    if (!IsLegal(move)) return false;
    for (int c = move.first; c < move.first + move.count; ++c) Pop(move.row, c);
    return true;
}

bool Board::Pop(int row, int column) {
    if (!present(row, column)) return false;
    rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = false;
    left_ -= 1;
    return true;
}

std::vector<Move> Board::LegalMoves() const {
    std::vector<Move> moves;
    for (int r = 0; r < rows(); ++r)
        for (int first = 0; first < length(r); ++first)
            for (int count = 1; present(r, first + count - 1); ++count)
                moves.push_back({r, first, count});
    return moves;
}

std::vector<int> Board::Heaps() const {
    std::vector<int> heaps;
    for (int r = 0; r < rows(); ++r) {
        int run = 0;
        // Runs one step past the row's end, where present is false, to close a run that touches
        // the edge: a row with only its third bubble popped out of 4 gives 2 and 1.
        for (int c = 0; c <= length(r); ++c) {
            if (present(r, c)) {
                run += 1;
            } else if (run > 0) {
                heaps.push_back(run);
                run = 0;
            }
        }
    }
    return heaps;
}

std::vector<int> RandomLayout() {
    const int rows = Random::Range(kMinRows, kMaxRows + 1);
    std::vector<int> lengths;
    for (int r = 0; r < rows; ++r) lengths.push_back(Random::Range(1, kMaxRowLength + 1));
    return lengths;
}

bool TurnRun::CanExtend(const Board& board, int row, int column) const {
    if (!board.present(row, column)) return false;
    if (empty()) return true;
    // A run of 2 from column 3 can grow at column 2 or 5.
    return row == row_ && (column == first_ - 1 || column == first_ + count_);
}

void TurnRun::Add(int row, int column) {
    if (empty()) {
        row_ = row;
        first_ = column;
    } else {
        // Growing to the left moves the start; growing to the right only raises the count.
        first_ = std::min(first_, column);
    }
    count_ += 1;
}

}  // namespace Duel
