/*
 * Keeps one shared end time, which a new hold can only move later.
 */
#include "platform/sdk/RewardShowing.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace {
double g_until = -1.0;
}

namespace RewardShowing {

void Hold(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0.0f)) return;
    g_until = std::max(g_until, Time::unscaledTime() + seconds);
}

bool Active() {
    return Time::unscaledTime() < g_until;
}

void Reset() {
    g_until = -1.0;
}

}  // namespace RewardShowing
