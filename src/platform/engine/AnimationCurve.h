#pragma once
#include <vector>

// A curve of keys (time, value, in and out slopes) evaluated with cubic Hermite segments;
// before the first key and after the last it holds the end values.
class AnimationCurve {
public:
    struct Key {
        float time = 0, value = 0;
        float inTangent = 0, outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    // Common shapes over 0..1.
    static AnimationCurve Linear();
    static AnimationCurve EaseInOut();
    // Starts fast and slows to a stop.
    static AnimationCurve EaseOut();

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};
