#pragma once
#include <cstdint>

// The game's random source; seedable so tests and scripted runs repeat.
class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform int in [low, high); returns low when high <= low.
    static int Range(int low, int high);
    // Uniform float in [low, high].
    static float Range(float low, float high);
    // Uniform float in [0, 1].
    static float value();
};
