#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Button;
class Text;

// The shop screen: the coin display, the purchase buttons (the one pressed waits three seconds
// before it takes another press; the others stay ready) and the way back to where the player
// came from.
class ShopPanel : public Component {
public:
    Text* moneyText = nullptr;
    std::vector<Button*> IapButtons;

    void OnEnable() override;
    void OnDisable() override;

    void oncoinChange(int t);
    // Purchase button `i` was pressed: it alone is locked for three seconds.
    void BuyItem(int i);
    void OnBackButtonClick();

private:
    Routine OnButton(Button* pressed);
};
