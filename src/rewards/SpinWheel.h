#pragma once
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Button;
class CoinFlight;
class ParticleSystem;
class Transform;

// The prize wheel. A spin costs one spin, picks its sector before the wheel moves, turns for
// one to three seconds (and as many extra turns) along one of the authored curves, stops with
// that sector under the pointer, bursts particles in proportion to the prize and pays it.
// Leaving while it turns pays the prize at once, so a spin that was paid for is never lost.
// The spin's cost and its prize are stored together when it starts ("SpinPrizeOwed"), and
// the paid prize clears it with the coins; a game killed mid-turn pays it on the next start.
class SpinWheel : public Component {
public:
    // Coins of each sector, sector 0 first; sector i sits under the pointer after a turn of
    // anglePerItem * i.
    std::vector<int> prize;
    // Progress curves: time fraction 0..1 to angle fraction 0..1.
    std::vector<AnimationCurve> animationCurves;
    // Child i shows prize[i].
    Transform* textsParent = nullptr;
    ParticleSystem* particle_System = nullptr;
    // The space key presses this button, so a key spin passes the same stock check.
    Button* spinButton = nullptr;
    // The prize's "+N" and coins flying to the coin display once it is paid.
    CoinFlight* coinFlight = nullptr;

    bool spinning = false;
    float anglePerItem = 0;
    int randomTime = 0;
    int itemNumber = 0;

    // The sector angle is known from waking, so a press in the first frame lands right too.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Starts a spin; false when none started: one is turning already, or the spin's cost and
    // prize could not be saved (then nothing is spent and the wheel stays still).
    bool Spin();
    // The most any sector pays.
    int LargestPrize() const;
    Routine SpinTheWheel(float time, float maxAngle);

    // Pays the prize of a spin whose turn was cut short by the game stopping (logged); does
    // nothing when none is owed.
    static void PayOwedPrize();
    static constexpr const char* kPrizeOwedKey = "SpinPrizeOwed";

private:
    // Ends the running spin at its sector and pays it (once).
    void Settle();
    float target_ = 0;
    int pendingPrize_ = 0;
    RoutineId routine_ = 0;
};
