#pragma once
#include "platform/engine/Component.h"

class Text;
class Transform;

// The look of a chest game prize when it is won: a pile of coins with "+amount" that rises
// out of the opened chest. Sits beside the prize's MiniGame_Reward.
class ChestPrize : public Component {
public:
    // What rises and grows (the coins and the amount).
    Transform* body = nullptr;
    Text* amountText = nullptr;
    // How far it rises above the chest.
    float rise = 84;

    void OnEnable() override;
};
