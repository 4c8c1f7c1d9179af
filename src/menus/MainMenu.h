#pragma once
#include "platform/engine/Component.h"

class DailyRewardsInterface;
class MiniGame_Controller;
class GameObject;
class Haptics;
class LeftSideBarItem;
class Text;

// The main menu hub. When enabled it sends a player without consent to the consent screen
// and, on the first visit after consent, seeds the first daily gift and the starting spins.
// When it starts it shows the top banner, preloads the ads, remembers itself as the scene
// the shop returns to and, unless it is leaving for the consent screen, lights the side-bar
// badges (at once and 2 s later) and sets the settings icon turning.
class MainMenu : public Component {
public:
    // The hub's coin and spin displays.
    Text* coinsText = nullptr;
    Text* spinsText = nullptr;
    // The side bar.
    LeftSideBarItem* chestGameButton = nullptr;
    LeftSideBarItem* daily7DayRewardButton = nullptr;
    LeftSideBarItem* dailyGiftButton = nullptr;
    LeftSideBarItem* RVButton = nullptr;
    // The seven-day calendar, asked whether a day can be claimed now.
    DailyRewardsInterface* dailyRewards = nullptr;
    // The chest game's rounds, asked the price of the next chest.
    MiniGame_Controller* chestRounds = nullptr;
    // The settings button's icon, which turns back and forth.
    GameObject* SettingsIcon = nullptr;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Buttons of the hub.
    void PlayButtonClick();
    void PlaySpinButtonClick();
    void OpenDailyReward();
    void OpenRewardedVideo();
    void OnShopButtonClick();
    void OpenSettings();
    void PrivacyPolicyButtonClick();
    void OnRestoreButtonClick();
    // Turns vibration the other way.
    void OnVibaretButtonclick();
    // Asks for a store review.
    void requestForRew();

    void PlayClickSound();
    void PlayClickSound(int index);
    void PlayOtherSound(int index);

    // Refreshes the four side-bar badges; a daily gift whose 240 minutes are over becomes
    // waiting here (and its period restarts). The chest game's badge glows while the spins
    // cover the next chest's price. The hub's panels call it again when they close.
    void CheckLeftSideOptions();
    void ImplementLeftSideBarButton(LeftSideBarItem* leftSideBar, bool isActive);

    static constexpr const char* kSettingsScene = "SettingsScene";

private:
    Haptics* regularPresets = nullptr;

    void Select();
    void Interstitial();
    void OnCoinsChanged(int coins);
    void OnSpinsChanged(int spins);
    void RefreshCounters();
};
