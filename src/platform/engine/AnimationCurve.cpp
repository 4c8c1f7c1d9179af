/*
 * Evaluates a smooth curve through keys that the constructor puts in time order, an order
 * Evaluate's binary search depends on. An empty curve gives 0.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}
AnimationCurve AnimationCurve::EaseInOut() {
    return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}
AnimationCurve AnimationCurve::EaseOut() {
    // The start slope of 2.2 lifts the middle: at 0.5 the value is 0.5 + 0.125 * 2.2 = 0.775.
    return AnimationCurve({{0, 0, 2.2f, 2.2f}, {1, 1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks above leave t strictly between the first and last key, so next has a key
    // before it and is not the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const Key& k) { return x < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (t - a.time) / span, u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Slopes are per unit of time, so they are scaled by the span to fit u.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
