/*
 * Supplies the current coin count to the inline overload, which does the check.
 */
#include "rewards/CoinPurse.h"

#include "state/PlayerData.h"

namespace CoinPurse {

bool HasRoomFor(int amount) {
    return HasRoomFor(PlayerData::Coins(), amount);
}

}  // namespace CoinPurse
