#pragma once
#include <functional>
#include <vector>

// Device vibration. Each vibration is recorded with the game time it happened at (from the
// time source the app installs: the engine's game time); the desktop backend rumbles a game
// controller when one is connected.
class Handheld {
public:
    // One short vibration. Throws std::runtime_error when the device refuses.
    static void Vibrate();
    using Vibrator = std::function<void()>;
    static void SetVibrator(Vibrator v);  // nullptr restores recording only
    using TimeSource = std::function<double()>;
    static void SetTimeSource(TimeSource now);     // nullptr: every vibration at time 0
    static const std::vector<double>& Recorded();  // game times of the vibrations
    static void ClearRecorded();
    // Tests: make the next vibrations fail.
    static void FailNext(bool fail);
};
