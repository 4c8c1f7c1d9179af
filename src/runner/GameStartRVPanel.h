#pragma once
#include "platform/engine/Component.h"

class GameObject;

// The start-of-level offer of a rewarded video. The video grants nothing more than the
// next video being asked for; the offer goes away once the player sets off.
class GameStartRVPanel : public Component {
public:
    GameObject* RvButton = nullptr;

    void MakeControllerOn();
    void OnRvButtonClick();
    // Half a second after the video's reward, asks for the next video.
    Routine GiveReward();

    void Start() override;
    void LateUpdate() override;
};
