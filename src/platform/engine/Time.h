#pragma once

// Game time as the engine's frame loop advances it.
class Time {
public:
    static float deltaTime();          // scaled, capped by maximumDeltaTime
    static float unscaledDeltaTime();  // real frame time, capped by maximumDeltaTime
    static double time();              // scaled time since start
    static double unscaledTime();      // unscaled time since start
    static long frameCount();
    static float timeScale();
    static void timeScale(float s);
    static float fixedDeltaTime();
    static void fixedDeltaTime(float s);
    static float maximumDeltaTime();
    static void maximumDeltaTime(float s);

    // Engine side: advance by one frame of `realDt` seconds.
    static void Advance(float realDt);
    static void Reset();
};
