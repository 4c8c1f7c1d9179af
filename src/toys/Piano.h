#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class AudioSource;
class GameObject;
class Haptics;
class Text;

// The piano board: free play on a keyboard for 100 seconds, counted down in a label; when
// the time is up the complete panel opens. Replay reloads the scene. Replay,
// HomeButtonPress and BackButtonCLick are the board's buttons; the keys play on `source`.
class Piano : public Component {
public:
    GameObject* CompletePanel = nullptr;
    // "Time: <seconds>s".
    Text* proUGUI = nullptr;
    // Seconds left.
    int timer = 100;
    // The keys' audio source.
    AudioSource* source = nullptr;
    Haptics* haptics = nullptr;
    Text* Coins = nullptr;
    // The toy's id on the toy list; a completion counts one play of it.
    std::string PurchaseId;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void oncoinChange(int t);
    void GetHapticsObject();
    Routine TimerFroAd();
    void Complete();
    void HomeButtonPress();
    void BackButtonCLick();
    void Replay();
    Routine callRv();
};
