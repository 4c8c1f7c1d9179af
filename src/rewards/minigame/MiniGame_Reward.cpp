#include "rewards/minigame/MiniGame_Reward.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "rewards/minigame/MiniGame.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/UiPlacement.h"

void MiniGame_Reward::Start() {
    StartCoroutine(PickAmount());
}

Routine MiniGame_Reward::PickAmount() {
    co_await Wait::Seconds(Random::Range(0.01f, 1.0f));
    CoinRewardAmount = 10 * Random::Range(10, 100);
}

void MiniGame_Reward::Execute(MiniGame* game, Transform* parent) {
    Show(parent);
    if (_EndGame && game && game->_Controller) game->_Controller->StopGame();
    _OnRewarded.Invoke(this);
}

void MiniGame_Reward::Show(Transform* parent) {
    gameObject()->SetActive(true);
    if (_AttachToCaller && parent) MoveOnto(transform(), *parent);
}

void MiniGame_Reward::Hide() {
    gameObject()->SetActive(false);
}
