#include "toys/Fidget_Controller.h"

#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "state/PlayerData.h"
#include "toys/OnMouseClickObject.h"
#include "toys/ToyBoard.h"

void Fidget_Controller::OnEnable() {
    if (Transform* shape = figitsParent->GetChild(ToyBoard::SelectedShape()))
        shape->gameObject()->SetActive(true);
    StartCoroutine(PlaceColors());
    objs = FindObjectsOfType<OnMouseClickObject>(false);
    sc = FindObjectOfType<SoundController>();
    for (OnMouseClickObject* obj : objs) {
        GameObject* carrier = obj->gameObject();
        obj->Event.AddListener([this, carrier] { OnBubbleClick(carrier); });
    }
    totalBubbles = static_cast<int>(objs.size());
    oncoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &Fidget_Controller::oncoinChange);
}

void Fidget_Controller::Start() {
    ToyBoard::StartAds();
    GetHapticsObject();
}

void Fidget_Controller::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &Fidget_Controller::oncoinChange);
}

void Fidget_Controller::oncoinChange(int) {
    ToyBoard::ShowCoins(Coins);
}

void Fidget_Controller::GetHapticsObject() {
    haptics = Haptics::On(gameObject());
}

Routine Fidget_Controller::PlaceColors() {
    for (int i = 0; i < kSwatches; ++i) {
        const Color c = color[static_cast<size_t>(i)];
        GameObject* swatch = ColorParent->GetChild(i)->gameObject();
        swatch->GetComponent<Image>()->color(c);
        swatch->GetComponent<Button>()->onClick.AddListener([this, c] { OnColorClick(c); });
        co_await Wait::NextFrame();
    }
}

void Fidget_Controller::OnColorClick(Color c) {
    haptics->SelectionButton();
    Transform* shape = figitsParent->GetChild(ToyBoard::SelectedShape());
    if (!shape) return;
    if (auto* renderer = shape->gameObject()->GetComponent<MeshRenderer>())
        renderer->material().SetColor("_Color", c);
}

void Fidget_Controller::OnBubbleClick(GameObject* clicked) {
    haptics->SelectionButton();
    ToyBoard::MirrorDepth(clicked);
    clicked->GetComponent<OnMouseClickObject>()->enabled(false);
    pressedCount += 1;
    sc->playSoundRandom(sc->Sound1);
    if (pressedCount >= totalBubbles) Invoke(&Fidget_Controller::Complete, "Complete", 1.0f);
}

void Fidget_Controller::Complete() {
    haptics->SuccessButton();
    CompletePanel->SetActive(true);
    ToyBoard::CountPlay(PurchaseId);
}

void Fidget_Controller::HomeButtonPress() {
    haptics->SelectionButton();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("MainMenu");
}

void Fidget_Controller::BackButtonCLick() {
    haptics->FailureButton();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("LevelSelection");
}

void Fidget_Controller::ReFreshAll() {
    haptics->SuccessButton();
    ToyBoard::RequestInterstitial();
    CompletePanel->SetActive(false);
    for (OnMouseClickObject* obj : objs) {
        ToyBoard::MirrorDepth(obj->gameObject());
        obj->CanPress = true;
        // A switched-off component gets no pointer events, so the replay switches the
        // buttons back on; otherwise a replayed shape could never be completed again.
        obj->enabled(true);
    }
    pressedCount = 0;
    LogAnalyticsEvent("Shapes_replay_" + std::to_string(ToyBoard::SelectedShape()));
    StartCoroutine(callRv());
}

Routine Fidget_Controller::callRv() {
    co_await Wait::Seconds(0.5f);
    ToyBoard::RefreshAds();
}
