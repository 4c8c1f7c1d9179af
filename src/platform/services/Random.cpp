/*
 * Draws every number from one process-wide engine, seeded from the system until InitState reseeds
 * it.
 */
#include "platform/services/Random.h"

#include <algorithm>
#include <random>

namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int low, int high) {
    // An empty range would be undefined for the distribution.
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(Engine());
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come up.
    constexpr float kSteps = static_cast<float>((1u << 24) - 1u);
    // The shift leaves 24 bits, which a float holds exactly.
    return static_cast<float>(Engine()() >> 40) / kSteps;
}

float Random::Range(float low, float high) {
    float v = low + (high - low) * value();
    // Rounding may overstep a bound; low may exceed high.
    return std::clamp(v, std::min(low, high), std::max(low, high));
}
