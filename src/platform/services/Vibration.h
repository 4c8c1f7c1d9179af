#pragma once
#include <functional>
#include <vector>

// Device vibration. The headless backend records each vibration with the game time it
// happened at; the desktop backend rumbles a game controller when one is connected.
class Handheld {
public:
    // One short vibration. Throws std::runtime_error when the device refuses.
    static void Vibrate();
    using Vibrator = std::function<void()>;
    static void SetVibrator(Vibrator v);  // nullptr restores recording only
    static const std::vector<double>& Recorded();  // game times of the vibrations
    static void ClearRecorded();
    // Tests: make the next vibrations fail.
    static void FailNext(bool fail);
};
