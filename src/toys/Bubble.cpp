#include "toys/Bubble.h"

#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundController.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/services/Random.h"
#include "state/PlayerData.h"
#include "toys/OnMouseClickObject.h"
#include "toys/ToyBoard.h"

namespace {
// A bubble is a UI image or a world sprite.
void SetLook(GameObject* bubble, const SpritePtr& sprite) {
    if (auto* image = bubble->GetComponent<Image>())
        image->sprite(sprite);
    else if (auto* renderer = bubble->GetComponent<SpriteRenderer>())
        renderer->sprite(sprite);
}
}  // namespace

void Bubble::OnEnable() {
    objs = gameObject()->GetComponentsInChildren<OnMouseClickObject>(true);
    sc = FindObjectOfType<SoundController>();
    for (OnMouseClickObject* obj : objs) {
        GameObject* carrier = obj->gameObject();
        obj->Event.AddListener([this, carrier] { OnBubbleClick(carrier); });
    }
    totalBubbles = static_cast<int>(objs.size());
    oncoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &Bubble::oncoinChange);
    GetHapticsObject();
}

void Bubble::Start() {
    ToyBoard::StartAds();
}

void Bubble::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &Bubble::oncoinChange);
}

void Bubble::oncoinChange(int) {
    ToyBoard::ShowCoins(Coins);
}

void Bubble::GetHapticsObject() {
    haptics = Haptics::On(gameObject());
}

void Bubble::OnBubbleClick(GameObject* clicked) {
    haptics->SelectionButton();
    const int r = Random::Range(0, 500);
    SetLook(clicked, pressedImage[static_cast<size_t>(r) % pressedImage.size()]);
    score += 1;
    pressedCount += 1;
    sc->playSoundRandom(sc->Sound1);
    CountText->text(std::to_string(score));
    if (pressedCount >= totalBubbles) Invoke(&Bubble::Complete, "Complete", 1.0f);
}

void Bubble::Complete() {
    haptics->SuccessButton();
    SoundManager::Click();
    CompletePanel->SetActive(true);
    ToyBoard::CountPlay(PurchaseId);
}

void Bubble::ReFreshAll() {
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    haptics->SuccessButton();
    for (OnMouseClickObject* obj : objs) {
        SetLook(obj->gameObject(), nonPressedImage);
        obj->CanPress = true;
    }
    pressedCount = 0;
    LogAnalyticsEvent("Bubbles_Replay");
    StartCoroutine(callRv());
}

void Bubble::HomeButtonPress() {
    haptics->SelectionButton();
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("MainMenu");
}

void Bubble::BackButtonCLick() {
    SoundManager::Click();
    haptics->FailureButton();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("LevelSelection");
}

Routine Bubble::callRv() {
    co_await Wait::Seconds(0.5f);
    ToyBoard::RefreshAds();
}
