#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Button;
class Haptics;
class InsuficientSpinsUiPanel;
class PurchaseNotice;
class SpinWheel;
class Transform;

// The spin wheel screen. The stock refills one spin per 5 minutes up to 5 (never cutting a
// larger stock from videos), a confirmed rewarded video adds one, each press of the spin
// button spends one on the wheel, and spending the last one places the spin reminders
// (9-12) again and asks for a review.
class SpinScene : public Component {
public:
    SpinWheel* spinWheel = nullptr;
    Button* spinButton = nullptr;      // child 0 carries the label
    Transform* spinsParent = nullptr;  // child 0 carries the spin count
    Transform* coinsParent = nullptr;  // child 0 carries the coins
    InsuficientSpinsUiPanel* InsuficientPanel = nullptr;
    Haptics* haptics = nullptr;
    // Tells the player why a press did not spin (the spin could not be saved).
    PurchaseNotice* notice = nullptr;

    bool isRvAvialable() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ApplyUi();
    Routine SpinCheker();
    void OnSpinButtonCLick();
    void WatchVideoButtonClick();
    Routine callRv();
    void SecheualRV();
    void OnBackButtonClick();
    void LogEvent(const std::string& eventLog);

private:
    void PlaceRemindersNow();
    void OnCoinsChanged(int coins);
    void ShowCounts();
    std::string timeLeft_;  // the last countdown to the next spin
};
