#pragma once
#include "platform/engine/Component.h"

class Text;
class Haptics;

// The main menu hub. When enabled it sends a player without consent to the consent screen
// and, on the first visit after consent, seeds the first daily gift and the starting spins.
class MainMenu : public Component {
public:
    // The hub's coin and spin displays.
    Text* coinsText = nullptr;
    Text* spinsText = nullptr;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Buttons of the hub.
    void PlayButtonClick();
    void OnShopButtonClick();
    void PlayClickSound();

private:
    Haptics* regularPresets = nullptr;

    void OnCoinsChanged(int coins);
    void RefreshCounters();
};
