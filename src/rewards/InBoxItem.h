#pragma once
#include "platform/engine/Component.h"
#include "rewards/InBoxData.h"

class GameObject;
class InBoxManager;
class ParticleSystem;
class Text;

// One message of the inbox: the task of its current stage (play the toy once, three times,
// ten times), the reward, the progress bar and the claim control. Set up when enabled and
// again 1.5 s after a claim; a claimable message moves to the top of the list, and one
// whose three stages are claimed hides itself.
class InBoxItem : public Component {
public:
    Text* coinText = nullptr;
    GameObject* RvIcon = nullptr;
    Text* infoTxt = nullptr;
    GameObject* claimButton = nullptr;
    // Covers the claim control while it cannot be used.
    GameObject* OffButton = nullptr;
    // Carries a slider (0..1); shown for the second and third stages.
    GameObject* FillBar = nullptr;
    Text* fillBarText = nullptr;
    InBoxData data;
    bool canClaim = false;
    int coins = 0;
    InBoxManager* inBoxManager = nullptr;
    ParticleSystem* clickParticle = nullptr;

    void OnEnable() override;
    void OnClaimButtonClick();

    // The stage's set-up: texts, bar, claim state and place in the list.
    void SetUp();
};
