/*
 * Holds the frame clock in one shared state that Advance moves on once per frame and the getters
 * read. Scaled and unscaled time run side by side, so a time scale of 0 stops only the former.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace {
struct TimeState {
    float delta = 0.0f, unscaledDelta = 0.0f;
    double time = 0.0, unscaledTime = 0.0;
    long frames = 0;
    float scale = 1.0f, fixed = 0.02f, maxDelta = 1.0f / 3.0f;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
long Time::frameCount() { return S().frames; }
float Time::timeScale() { return S().scale; }
void Time::timeScale(float s) { S().scale = std::max(0.0f, s); }
float Time::fixedDeltaTime() { return S().fixed; }
// A value of zero or less is ignored and the old step stays.
void Time::fixedDeltaTime(float s) { S().fixed = s > 0 ? s : S().fixed; }
float Time::maximumDeltaTime() { return S().maxDelta; }
void Time::maximumDeltaTime(float s) { S().maxDelta = s > 0 ? s : S().maxDelta; }

void Time::Advance(float realDt) {
    auto& s = S();
    // Capping comes before scaling: with a limit of 1/3, a one-second hitch at scale 0.5 adds 1/3
    // to unscaled time and 1/6 to scaled time.
    float dt = std::clamp(realDt, 0.0f, s.maxDelta);
    s.unscaledDelta = dt;
    s.delta = dt * s.scale;
    s.unscaledTime += dt;
    s.time += s.delta;
    s.frames += 1;
}

void Time::Reset() { S() = TimeState{}; }
