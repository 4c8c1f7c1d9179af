#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Button;
class Text;

// The shop screen: the coin display, the purchase buttons (all locked for three seconds
// after any of them is pressed) and the way back to where the player came from.
class ShopPanel : public Component {
public:
    Text* moneyText = nullptr;
    std::vector<Button*> IapButtons;

    void OnEnable() override;
    void OnDisable() override;

    void oncoinChange(int t);
    // A purchase button was pressed; `i` names it and is not needed here.
    void BuyItem(int i);
    void OnBackButtonClick();

private:
    Routine OnButton();
    void SetButtonsInteractable(bool on);
};
