#pragma once
#include <optional>
#include <string>
#include <vector>

#include "toys/duel/DuelRules.h"

// How the computer plays the pop duel.
//
// A run of bubbles is a heap; a move takes a run of neighbours out of one heap, which leaves
// nothing, a shorter heap, or two heaps (the bubbles on either side). The game is played
// misère (whoever pops the last bubble loses), where the sums of heaps do not follow the
// Grundy values of normal play, so the exact strategy works out the outcome of the whole
// position: a search over the multiset of heap sizes (the order of the heaps and the rows
// they lie in do not matter), remembered across calls. From the largest board, six rows of
// seven, fewer than twenty thousand multisets can be reached, so every answer is at once.
// Main thread only (the memory is shared).
namespace Duel {

enum class Level { Easy, Tricky, Exact };

// "easy", "tricky", "exact".
std::string LevelName(Level level);
// "Easy", "Tricky", "Exact", as the game shows them.
std::string LevelTitle(Level level);

// Whether the player to move wins with perfect play from these heaps (sizes 1 to
// kMaxRowLength; no heaps at all means the other player popped the last bubble).
bool CanWin(const std::vector<int>& heaps);

// A move after which the player to move cannot win, when the board has one.
std::optional<Move> WinningMove(const Board& board);
// Perfect play: a winning move when there is one; otherwise one bubble off the end of the
// longest run, which keeps the most play for the other side to go wrong in.
Move ExactMove(const Board& board);
// Any legal move, each as likely, from the game's random source.
Move RandomMove(const Board& board);
// Easy plays at random, Exact perfectly, Tricky perfectly half the time (drawn per move).
// The board must have a bubble left.
Move ChooseMove(const Board& board, Level level);

}  // namespace Duel
