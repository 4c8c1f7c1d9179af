#pragma once
#include "platform/engine/Component.h"

class GameObject;
class GameStartRVPanel;

namespace PanCake {

// Takes the how-to-play hints and the start video offer away once the player sets off,
// however the run was started: a tap on the hints, or a hold anywhere else on the screen
// (the runner starts on any press). A press on the offer's own button asks for the video
// and leaves the offer up. At the level's end the offer goes in any case: while it is up it
// would take the reward of the level end's doubling video.
class StartHints : public Component {
public:
    GameObject* hints = nullptr;
    GameObject* offer = nullptr;
    GameStartRVPanel* startPanel = nullptr;

    // The hints and the offer make way for the track.
    void SetOff();
    void OnPressedChange(bool pressed);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool PressIsOnTheOffer() const;
};

}  // namespace PanCake
