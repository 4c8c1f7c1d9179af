#pragma once
#include <string>
#include <vector>

#include "crash/StoreState.h"

// The game's paired writes, as rules on one step of the store from one commit to the next:
// each half of a pair is only ever stored with the other. A store left between the halves
// of a pair breaks one of them.
namespace CrashTrial {

// What is wrong with the step from `before` to `after`, one line a broken rule; empty when
// the step keeps every pair.
std::vector<std::string> BrokenPairs(const State& before, const State& after);

}  // namespace CrashTrial
