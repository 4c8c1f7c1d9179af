#include "toys/TwoButtonsScene.h"

#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundController.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "state/PlayerData.h"
#include "toys/OnMouseClickObject.h"
#include "toys/ToyBoard.h"

void TwoButtonsScene::OnEnable() {
    objs = FindObjectsOfType<OnMouseClickObject>(false);
    sc = FindObjectOfType<SoundController>();
    for (OnMouseClickObject* obj : objs) {
        GameObject* carrier = obj->gameObject();
        obj->Event.AddListener([this, carrier] { OnBubbleClick(carrier); });
    }
    totalBubbles = static_cast<int>(objs.size());
    oncoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &TwoButtonsScene::oncoinChange);
    GetHapticsObject();
}

void TwoButtonsScene::Start() {
    ToyBoard::StartAds();
}

void TwoButtonsScene::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &TwoButtonsScene::oncoinChange);
}

void TwoButtonsScene::oncoinChange(int) {
    ToyBoard::ShowCoins(Coins);
}

void TwoButtonsScene::GetHapticsObject() {
    haptics = Haptics::On(gameObject());
}

void TwoButtonsScene::OnBubbleClick(GameObject* clicked) {
    haptics->SelectionButton();
    ToyBoard::MirrorDepth(clicked);
    clicked->GetComponent<OnMouseClickObject>()->enabled(false);
    pressedCount += 1;
    sc->playSoundRandom(sc->Sound1);
    if (pressedCount >= totalBubbles) Invoke(&TwoButtonsScene::Complete, "Complete", 1.0f);
}

void TwoButtonsScene::Complete() {
    haptics->SuccessButton();
    CompletePanel->SetActive(true);
    ToyBoard::CountPlay(PurchaseId);
}

void TwoButtonsScene::HomeButtonPress() {
    haptics->SelectionButton();
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("MainMenu");
}

void TwoButtonsScene::BackButtonCLick() {
    haptics->FailureButton();
    ToyBoard::RequestInterstitial();
    SoundManager::Click();
    SceneManager::LoadScene("LevelSelection");
}

void TwoButtonsScene::ReFreshAll() {
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    haptics->SuccessButton();
    for (OnMouseClickObject* obj : objs) {
        ToyBoard::MirrorDepth(obj->gameObject());
        obj->CanPress = true;
        // A switched-off component gets no pointer events, so the replay switches the
        // buttons back on; otherwise the board could never be completed again.
        obj->enabled(true);
    }
    pressedCount = 0;
    LogAnalyticsEvent("Shapes_replay_" + std::to_string(ToyBoard::SelectedShape()));
    StartCoroutine(callRv());
}

Routine TwoButtonsScene::callRv() {
    co_await Wait::Seconds(0.5f);
    ToyBoard::RefreshAds();
}
