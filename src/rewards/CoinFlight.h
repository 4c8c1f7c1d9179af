#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"

class Text;
class Transform;

// Coins that burst out of a paid prize and fly to the coin display, which bumps as each one
// lands, while its label counts up from the old total to the new one. Sits on a layer that
// covers the panel, above everything the coins fly over.
class CoinFlight : public Component {
public:
    // Where the coins land (the coin display's icon).
    Transform* target = nullptr;
    // What bumps when a coin lands (the coin display).
    Transform* bump = nullptr;
    // The coin label that counts up.
    Text* label = nullptr;
    SpritePtr coin;
    int count = 8;
    float coinSize = 46;

    // Coins fly from `from`; the label counts from `fromValue` to `toValue`.
    void Play(const Transform& from, int fromValue, int toValue);
    // The label is counting: whoever else writes it waits.
    bool counting() const { return counting_; }

    // The count takes from the burst to the last coin landing: under a second.
    static constexpr float kScatter = 0.2f;
    static constexpr float kFly = 0.45f;
    static constexpr float kStagger = 0.04f;

private:
    void Land();
    glm::vec2 ToLayer(glm::vec2 canvasPoint) const;
    bool counting_ = false;
    TweenId bump_ = 0;
    TweenId count_ = 0;
};
