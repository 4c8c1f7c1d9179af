#pragma once
#include "platform/engine/Component.h"

class Text;

// The toy list's own controls: the coin display, home and the shop.
class ToyListMenu : public Component {
public:
    Text* moneyText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void oncoinChange(int t);
    // Click sound, an interstitial request, then the main menu.
    void HomeButtonClick();
    // Click sound, then the shop, which comes back here.
    void ShopButtonClick();

    static constexpr const char* kHomeScene = "MainMenu";
    static constexpr const char* kShopScene = "Shop";
};
