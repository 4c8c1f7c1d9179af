#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Button;
class GameObject;
class Image;
class CoinFlight;
class ParticleSystem;
class PurchaseNotice;
class Text;

// Coins for rewarded videos: each confirmed video pays 50 more than the one before, in a
// cycle of five (50 ... 250); the bar shows the way through the cycle. The watch button
// shows only while a video is ready; coins are paid only when the network confirms.
class RewadedScene : public Component {
public:
    Image* Fill = nullptr;
    Text* coinsText = nullptr;
    ParticleSystem* ps = nullptr;
    Button* RewardedVideoButton = nullptr;
    int videoCount = 0;
    float amt = 0.2f;
    GameObject* adNotLoaded = nullptr;
    // Says why no video is offered or paid (the coins are full).
    PurchaseNotice* notice = nullptr;
    // The reward's "+N" and coins flying to the coin display once it is paid.
    CoinFlight* coinFlight = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnCoinChange(int i);
    void OnWatchVideoButtonClick();
    Routine callRv();
    Routine Cheker();
    void OnBackButtonClick();

private:
    // What the next confirmed video pays.
    int NextAmount() const { return 50 * videoCount + 50; }
};
