/*
 * Keeps two ends and an elapsed time; Advance moves only the time, and shown works the number out
 * afresh at each call.
 */
#include "rewards/CoinCount.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Tween.h"

void CoinCount::Start(int from, int to, float seconds) {
    from_ = from;
    to_ = to;
    seconds_ = std::max(seconds, 0.0f);
    elapsed_ = 0;
}

void CoinCount::Advance(float dt) {
    if (counting()) elapsed_ = std::min(seconds_, elapsed_ + std::max(dt, 0.0f));
}

int CoinCount::shown() const {
    // Also keeps the division below from meeting zero seconds.
    if (!counting()) return to_;
    const double f = Evaluate(Ease::InOutSine, elapsed_ / seconds_);
    // Doubles, because the difference of two ints can overflow. From 100 to 200, half the time
    // gives 150.
    const double v = static_cast<double>(from_) + (static_cast<double>(to_) - from_) * f;
    const auto [lo, hi] = std::minmax(from_, to_);
    return static_cast<int>(
        std::clamp(std::llround(v), static_cast<long long>(lo), static_cast<long long>(hi)));
}
