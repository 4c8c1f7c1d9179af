#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class TreasureHunt_Slot;
class CoinFlight;
class GameObject;
class Haptics;
class MiniGame_Controller;
class MiniGame_Reward;
class PurchaseNotice;
class Text;
class Transform;

// The chest game, a panel of the main menu where spins open treasure chests for coins. The
// rounds are the treasure hunt's (rewards/minigame); this panel keeps the spin and coin
// labels current, refills spins on the wheel's timer, turns each confirmed rewarded video
// into a spin, pays and shows the coins of an opened chest, and closes.
class ChestGame : public Component {
public:
    Transform* spinsParent = nullptr;  // child 0 carries the spin count
    Transform* coinsParent = nullptr;  // child 0 carries the coins
    Text* rewardText = nullptr;
    // Shown when a chest pays.
    GameObject* rewardPanel = nullptr;
    // The chest rounds' controller (the panel only hands it to its bindings).
    MiniGame_Controller* controller = nullptr;
    Haptics* haptics = nullptr;
    // Coins that fly from a paid chest to the coin label, which counts up meanwhile.
    CoinFlight* coinFlight = nullptr;
    // Tells the player why a chest did not open.
    PurchaseNotice* notice = nullptr;

    bool isRvAvialable() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ApplyUi();
    Routine SpinCheker();
    // A prize of an opened chest: its coins are paid and shown.
    void OnChestRewarded(MiniGame_Reward* reward);
    // Pays the prizes of chest rounds that were paid for and never handed out (the game
    // stopped while a chest opened; logged); does nothing when none is owed.
    static void PayOwedPrize();
    // A chest was tapped: its round is played unless the coins could not take its prize.
    void OnChestTapped(TreasureHunt_Slot* slot);
    void WatchVideoButtonClick();
    Routine callRv();
    void SecheualRV();
    // After a paid round: when the stock cannot pay for the next chest, the spin reminders
    // are cancelled and placed again, as the wheel does after its last spin.
    void OnRoundStarted();
    void OnBackButtonClick();
    void LogEvent(const std::string& eventLog);

private:
    void ShowCounts();
    // A spin for a video this panel asked for, once the network confirmed it.
    void TakeVideoSpin();
};
