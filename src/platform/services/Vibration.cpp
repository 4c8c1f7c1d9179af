#include "platform/services/Vibration.h"

#include <stdexcept>

#include "platform/engine/Time.h"

namespace {

struct VibrationState {
    std::vector<double> recorded;
    Handheld::Vibrator vibrator;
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
    s.recorded.push_back(Time::time());
    if (s.vibrator) s.vibrator();
}

void Handheld::SetVibrator(Vibrator v) {
    State().vibrator = std::move(v);
}
const std::vector<double>& Handheld::Recorded() {
    return State().recorded;
}
void Handheld::ClearRecorded() {
    State().recorded.clear();
}
void Handheld::FailNext(bool fail) {
    State().failing = fail;
}
