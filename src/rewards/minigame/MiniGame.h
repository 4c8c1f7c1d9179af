#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class GameObject;
class MiniGame_Controller;
class MiniGame_Reward;
class PrefBatch;
class Transform;

// The base of a mini-game: the prizes under _Rewards and the weighted draw of one of them
// (each prize can be won once per game; the choices left beyond the prizes in play are
// empty). A game kind decides what a round is; the controller decides whether one may be
// played.
class MiniGame : public Component {
public:
    MiniGame_Controller* _Controller = nullptr;
    // Its descendants carry the prizes (inactive ones included).
    Transform* _Rewards = nullptr;
    bool _SetupGameOnEnable = false;
    Event<> _OnStart;
    // The prizes still in play, in hierarchy order.
    std::vector<MiniGame_Reward*> mRewards;

    // Lays the game out again, then raises _OnStart.
    virtual void SetupGame();
    virtual void ApplyLayout();
    virtual void FilterRewards() {}
    virtual bool CanPlayAnotherRound() { return true; }
    // Just before a round that may be played starts: the game adds what the round owes the
    // player (a prize drawn now) to batch, which also holds the round's price; the controller
    // stores it as one commit.
    virtual void StakeRound(PrefBatch& /*batch*/) {}
    virtual void StartRound() {}
    virtual void CancelRound() {}
    // A prize drawn by weight and taken out of play, or null for an empty choice.
    virtual MiniGame_Reward* GetRandomReward();
    virtual int NumChoices() { return 0; }
    // The most a prize still in play pays.
    int LargestPrize() const;

    // Asks the controller for a round (or plays one at once without a controller).
    void TryPlayingRound();
    // Sets the weight of the prize named RewardName; a weight above 0 puts it in play, 0 or
    // less takes it out.
    void SetRewardPriority(const std::string& RewardName, float Probability);
    // Show or hide an object, for event bindings.
    void EnableGameObject(GameObject* object);
    void DeactivateGameObject(GameObject* object);

    void OnEnable() override;

protected:
    // Every prize under _Rewards, in hierarchy order.
    std::vector<MiniGame_Reward*> AllRewards() const;
};
