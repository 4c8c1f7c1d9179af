#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class PurchaseNotice;
class CoinFlight;
class Button;
class GameObject;
class Haptics;
class ParticleSystem;
class Text;

// The daily gift screen: one gift every 4 hours, claimed with one button. It pays 50 coins,
// or the amount of the coin-gift notification that opened the game (kept within 50..5000);
// that amount is spent by the claim, so later gifts pay 50 again. A claim places the
// daily reminders (5-8) again and asks for a review.
class DailyRewardScene : public Component {
public:
    ParticleSystem* ps = nullptr;
    GameObject* rewardImage = nullptr;       // the closed gift, hidden on a claim
    Text* rvtxt = nullptr;                   // the amount, shown on a claim
    GameObject* InsuficientPanel = nullptr;  // child 0's child 0 carries the label
    Button* claimButton = nullptr;           // child 0 carries the label
    Text* coinTxt = nullptr;
    Haptics* haptics = nullptr;
    // Says why a claim was refused (the coins are full).
    PurchaseNotice* notice = nullptr;
    // The reward's "+N" and coins flying to the coin display once it is paid.
    CoinFlight* coinFlight = nullptr;
    int reward = 0;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    Routine DailyCheker();
    void ApplyUi();
    void onClamButtonClick();
    void SecheualRV();
    void OnBackButtonClick();
    void LogEvent(const std::string& eventLog);

private:
    void PlaceRemindersNow();
    void OnCoinsChanged(int coins);
};
