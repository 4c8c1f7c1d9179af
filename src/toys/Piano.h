#pragma once
#include "platform/engine/Routine.h"
#include "toys/ToyBoardBase.h"

class AudioSource;
class Text;

// The piano board: free play on a keyboard for 100 seconds, counted down in a label; when
// the time is up the complete panel opens. Replay reloads the scene. Replay,
// HomeButtonPress and BackButtonCLick are the board's buttons; the keys play on `source`.
// The complete panel, coin display, vibration and toy id come from the board base.
class Piano : public ToyBoardBase {
public:
    // "Time: <seconds>s".
    Text* proUGUI = nullptr;
    // Seconds left.
    int timer = 100;
    // The keys' audio source.
    AudioSource* source = nullptr;

    Piano();

    void OnEnable() override;
    // The countdown restarts at 100, then the start-up ads.
    void Start() override;

    Routine TimerFroAd();
    void Replay();
};
