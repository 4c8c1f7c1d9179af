#pragma once
#include <climits>

// Room for coins below the top of the coin count (2147483647). A claim or a prize that would
// pass the top is refused whole and stays to be claimed, rather than paid in part or used up
// for nothing; the screen tells the player so.
namespace CoinPurse {

inline constexpr const char* kFullText = "Your coins are full";

// Whether `amount` more coins fit (any amount of 0 or less does).
inline bool HasRoomFor(int coins, int amount) {
    return amount <= 0 || coins <= INT_MAX - amount;
}
bool HasRoomFor(int amount);

}  // namespace CoinPurse
