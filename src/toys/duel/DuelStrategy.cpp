#include "toys/duel/DuelStrategy.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/services/Random.h"

namespace Duel {

namespace {

// A multiset of heap sizes: eight bits of count per size 1..kMaxRowLength.
using Key = uint64_t;
constexpr int kBits = 8;

Key One(int size) {
    return size > 0 ? Key{1} << (kBits * (size - 1)) : 0;
}

int CountOf(Key key, int size) {
    return static_cast<int>((key >> (kBits * (size - 1))) & 0xFF);
}

Key KeyOf(const std::vector<int>& heaps) {
    Key key = 0;
    for (int h : heaps) key += One(std::clamp(h, 1, kMaxRowLength));
    return key;
}

// One way to move in a heap of `size`: take `take` bubbles leaving `left` on one side and
// the rest on the other.
struct HeapMove {
    int size = 0;
    int take = 0;
    int left = 0;
};

Key After(Key key, const HeapMove& m) {
    return key - One(m.size) + One(m.left) + One(m.size - m.take - m.left);
}

// Calls `f` with every move of the position until it returns true; true when one did.
template <class F>
bool AnyMove(Key key, F&& f) {
    for (int size = kMaxRowLength; size >= 1; --size) {
        if (CountOf(key, size) == 0) continue;
        for (int take = size; take >= 1; --take)
            for (int left = 0; left * 2 <= size - take; ++left)
                if (f(HeapMove{size, take, left})) return true;
    }
    return false;
}

std::unordered_map<Key, bool>& Memory() {
    static std::unordered_map<Key, bool> memory;
    return memory;
}

bool Wins(Key key) {
    if (key == 0) return true;  // the other side popped the last bubble
    auto& memory = Memory();
    if (auto it = memory.find(key); it != memory.end()) return it->second;
    const bool wins = AnyMove(key, [key](const HeapMove& m) { return !Wins(After(key, m)); });
    memory.emplace(key, wins);
    return wins;
}

// Where a heap of `size` starts on the board (the first such run in row order).
Move Place(const Board& board, const HeapMove& m) {
    for (int r = 0; r < board.rows(); ++r) {
        int run = 0;
        for (int c = 0; c <= board.length(r); ++c) {
            if (board.present(r, c)) {
                run += 1;
                continue;
            }
            if (run == m.size) return {r, c - run + m.left, m.take};
            run = 0;
        }
    }
    return {};
}

}  // namespace

std::string LevelName(Level level) {
    switch (level) {
        case Level::Easy:
            return "easy";
        case Level::Tricky:
            return "tricky";
        case Level::Exact:
            return "exact";
    }
    return "";
}

std::string LevelTitle(Level level) {
    std::string title = LevelName(level);
    if (!title.empty()) title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

bool CanWin(const std::vector<int>& heaps) {
    return Wins(KeyOf(heaps));
}

std::optional<Move> WinningMove(const Board& board) {
    const Key key = KeyOf(board.Heaps());
    std::optional<HeapMove> found;
    AnyMove(key, [&](const HeapMove& m) {
        if (Wins(After(key, m))) return false;
        found = m;
        return true;
    });
    if (!found) return std::nullopt;
    return Place(board, *found);
}

Move ExactMove(const Board& board) {
    if (auto win = WinningMove(board)) return *win;
    Move best;
    for (int r = 0; r < board.rows(); ++r) {
        int run = 0;
        for (int c = 0; c <= board.length(r); ++c) {
            if (board.present(r, c)) {
                run += 1;
                continue;
            }
            if (run > best.count) best = {r, c - 1, run};
            run = 0;
        }
    }
    return {best.row, best.first, best.count > 0 ? 1 : 0};
}

Move RandomMove(const Board& board) {
    const std::vector<Move> moves = board.LegalMoves();
    if (moves.empty()) return {};
    return moves[static_cast<size_t>(Random::Range(0, static_cast<int>(moves.size())))];
}

Move ChooseMove(const Board& board, Level level) {
    switch (level) {
        case Level::Easy:
            return RandomMove(board);
        case Level::Tricky:
            return Random::Range(0, 2) == 0 ? ExactMove(board) : RandomMove(board);
        case Level::Exact:
            break;
    }
    return ExactMove(board);
}

}  // namespace Duel
