#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class GameObject;
class Text;

// "Unlocked!": the moment a bought toy becomes the player's. In the shop it shows over the
// screen as the purchase is stored; a purchase on the toy list opens the toy at once, so
// there the toy's own board shows it as it opens (the purchase leaves it owed for that toy,
// for the life of the process). The banner pops in, stays to be read and fades.
class UnlockMoment : public Component {
public:
    // The banner (hidden between moments) and its line for the toy's name.
    GameObject* banner = nullptr;
    Text* nameText = nullptr;
    // On a toy board: the toy whose owed moment this one shows.
    std::string purchaseId;

    void Start() override;
    void OnDisable() override;
    // Shows the moment for the toy called `name`.
    void Show(const std::string& name);
    int shown() const { return shown_; }

    // A purchase that opens its toy: the toy's board shows the moment.
    static void Owe(const std::string& purchaseId);
    static void ClearOwedForTests();

    static constexpr float kPop = 0.35f;
    static constexpr float kHold = 1.6f;
    static constexpr float kFade = 0.4f;

private:
    TweenId pop_ = 0;
    TweenId fade_ = 0;
    int shown_ = 0;
};
