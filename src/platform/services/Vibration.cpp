/*
 * Keeps the vibration record, the installed callbacks and the failure switch in one function-local
 * static that the Handheld calls share.
 */
#include "platform/services/Vibration.h"

#include <stdexcept>

namespace {

struct VibrationState {
    std::vector<double> recorded;
    Handheld::Vibrator vibrator;
    Handheld::TimeSource now;
    bool failing = false;
};

VibrationState& State() {
    static VibrationState state;
    return state;
}

}  // namespace

void Handheld::Vibrate() {
    VibrationState& s = State();
    if (s.failing) throw std::runtime_error("vibration refused");
    // Recorded before the vibrator runs, so a vibrator that throws still leaves its entry; a
    // refused call leaves none.
    s.recorded.push_back(s.now ? s.now() : 0.0);
    if (s.vibrator) s.vibrator();
}

void Handheld::SetVibrator(Vibrator v) {
    State().vibrator = std::move(v);
}
void Handheld::SetTimeSource(TimeSource now) {
    State().now = std::move(now);
}
const std::vector<double>& Handheld::Recorded() {
    return State().recorded;
}
void Handheld::ClearRecorded() {
    State().recorded.clear();
}
void Handheld::FailNext(bool fail) {
    // Stays in force until a call passes false.
    State().failing = fail;
}
