#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "rewards/CoinCount.h"

class Text;
class Transform;

// The moment a reward is paid, the same on every screen that pays coins: "+N" rises from
// the prize, coins burst out of it and fly to the coin display, which bumps as each one
// lands, while its label counts up to the new total. Sits on a layer that covers the screen
// or panel, above everything the coins fly over (scenes build it with
// `RewardParts::MakeCoinFlight`). Looks only: it is played after the payout is stored, and
// the label always ends on the stored coins; coins paid while it counts (a second reward)
// carry the count on from the number shown.
class CoinFlight : public Component {
public:
    // Where the coins land (the coin display's icon).
    Transform* target = nullptr;
    // What bumps when a coin lands (the coin display).
    Transform* bump = nullptr;
    // The coin label that counts up.
    Text* label = nullptr;
    // The "+N" that rises from the prize (hidden between rewards).
    Text* plus = nullptr;
    SpritePtr coin;
    int count = 8;
    float coinSize = 46;

    void OnDisable() override;
    void LateUpdate() override;

    // A reward of `toValue - fromValue` coins, already stored, paid from `from`: the label
    // counts from `fromValue` (or on from the number it shows, while it counts) to `toValue`,
    // and on to the stored coins should they change meanwhile.
    void Play(const Transform& from, int fromValue, int toValue);
    // The label is counting: whoever else writes it is overwritten until it ends.
    bool counting() const { return counting_; }
    // How many rewards this flight has shown.
    int played() const { return played_; }
    // The number the label shows (or will show at the end of this frame).
    int shown() const { return count_.shown(); }

    // The authored timings (through Motion::Duration when played): the count takes from the
    // burst to the last coin landing, under a second; "+N" stays long enough to read.
    static constexpr float kScatter = 0.2f;
    static constexpr float kFly = 0.45f;
    static constexpr float kStagger = 0.04f;
    static constexpr float kPlusRise = 0.9f;
    static constexpr float kPlusHold = 1.3f;
    // How near the layer's sides the middle of "+N" may come.
    static constexpr float kPlusMargin = 110.0f;
    float CountSeconds() const;

private:
    void FlyCoins(glm::vec2 start, glm::vec2 end);
    void ShowPlus(glm::vec2 at, int amount);
    void Land();
    void ShowCount();
    glm::vec2 ToLayer(glm::vec2 canvasPoint) const;
    CoinCount count_;
    bool counting_ = false;
    int played_ = 0;
    TweenId bump_ = 0;
    TweenId plusMove_ = 0;
    TweenId plusFade_ = 0;
};
