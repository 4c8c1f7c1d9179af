/*
 * Reads the stored count of cleared levels, raising negatives to 0.
 */
#include "runner/RunnerProgress.h"

#include <algorithm>

#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"

int RunnerProgress::Cleared() {
    return std::max(PlayerData::GetInt(RunnerKeys::kLevel, 0), 0);
}
