#include "toys/Piano.h"

#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "toys/ToyBoard.h"

namespace {
std::string TimeText(int seconds) {
    return "Time: " + std::to_string(seconds) + "s";
}
}  // namespace

void Piano::OnEnable() {
    source->volume(Settings::soundVolume());
    oncoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &Piano::oncoinChange);
}

void Piano::Start() {
    timer = 100;
    StartCoroutine(TimerFroAd());
    ToyBoard::StartAds();
    GetHapticsObject();
}

void Piano::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &Piano::oncoinChange);
}

void Piano::oncoinChange(int) {
    ToyBoard::ShowCoins(Coins);
}

void Piano::GetHapticsObject() {
    haptics = Haptics::On(gameObject());
}

Routine Piano::TimerFroAd() {
    while (timer > 0) {
        proUGUI->text(TimeText(timer));
        timer -= 1;
        co_await Wait::Seconds(1.0f);
    }
    proUGUI->text(TimeText(timer));
    Complete();
}

void Piano::Complete() {
    haptics->SuccessButton();
    CompletePanel->SetActive(true);
    ToyBoard::CountPlay(PurchaseId);
}

void Piano::HomeButtonPress() {
    haptics->SelectionButton();
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("MainMenu");
}

void Piano::BackButtonCLick() {
    haptics->SelectionButton();
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    SceneManager::LoadScene("LevelSelection");
}

void Piano::Replay() {
    SoundManager::Click();
    ToyBoard::RequestInterstitial();
    haptics->SuccessButton();
    const std::string scene = SceneManager::GetActiveScene().name;
    SceneManager::LoadScene(scene);
    LogAnalyticsEvent(scene);
    StartCoroutine(callRv());
}

Routine Piano::callRv() {
    co_await Wait::Seconds(0.5f);
    ToyBoard::RefreshAds();
}
