#pragma once
#include "platform/engine/Component.h"

class PrefBatch;
class GameObject;
class ParticleSystem;
class Text;

// The runner's level-end panel: the outcome, the coin reward and, for a win, the offer to
// double the reward with a rewarded video. The reward of a won level is paid once per level
// end: by the collect control, doubled once the video has been watched to its end, or by
// whatever way the player leaves the level first (the HUD settles it then).
class GameCompleteUIPanel : public Component {
public:
    // The main content, shown when the panel opens.
    Transform* localPanel = nullptr;
    // The reward part: shown for a win, hidden for a loss and once the reward is paid.
    Transform* X2Panel = nullptr;
    Text* rewardTxt = nullptr;
    // The controls that offer the doubling video.
    GameObject* RvButtons = nullptr;
    GameObject* collectButton = nullptr;
    ParticleSystem* explosion = nullptr;
    Text* TitleTxt = nullptr;
    // What a lost level says in place of the reward part; shown for a loss only.
    GameObject* LoseNote = nullptr;
    // The card's picture: the full stack for a win, the empty plate for a loss.
    GameObject* wonPicture = nullptr;
    GameObject* lostPicture = nullptr;
    // Coins that the next collect pays.
    int reward = 0;
    bool isLose = false;

    // Arms the reward of this level end and shows it as "Reward :" and the amount.
    void SetReward(int reward);
    // What the level end still owes: the armed reward of a won level (doubled once the
    // doubling video's reward came), 0 after a loss, before the finish and once paid.
    int Owed() const;
    // Adds what is owed to the coins in `batch`; from then on this level end owes nothing.
    void Settle(PrefBatch& batch);
    void OnCollectButtonClick();
    void ButtonClick2X();
    // The doubling: the reward doubles as the video's reward comes and is paid half a
    // second later.
    Routine GiveReward();
    bool rewardPaid() const { return rewardPaid_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool armed_ = false;
    bool rewardPaid_ = false;
    bool doubled_ = false;
};
