#include "runner/CanvasController.h"

#include <string>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "runner/GameCompleteUIPanel.h"
#include "runner/GameManager.h"
#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

using PanCake::GameManager;

void CanvasController::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    haptics_ = Haptics::On(gameObject());
    OnCoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &CanvasController::OnCoinChange);
    GameManager::RegisterOnGameOver(this, &CanvasController::GameLoseOver);
    GameManager::RegisterOnGameWin(this, &CanvasController::GameWin);
}

void CanvasController::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &CanvasController::OnCoinChange);
    GameManager::DeFRegisterOnGameOver(this, &CanvasController::GameLoseOver);
    GameManager::DeRegisterOnGameWin(this, &CanvasController::GameWin);
}

void CanvasController::Start() {
    StartCoroutine(StartLevel());
}

Routine CanvasController::StartLevel() {
    GameManager::isControllerOn = true;
    if (CompletePanel) gameComplete_ = CompletePanel->GetComponent<GameCompleteUIPanel>();
    if (LevelText)
        LevelText->text(
            std::to_string(SaturatingAdd(PlayerData::GetInt(RunnerKeys::kSelectedLevel, 1), 1)));
    if (AdManager* ads = AdManager::Instance()) ads->DestroyBanner();
    co_await Wait::Seconds(1.0f);
    if (AdManager* ads = AdManager::Instance()) {
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
        ads->ShowBannerAdTop();
    }
}

void CanvasController::Leave(const char* scene) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene(scene);
}

void CanvasController::ReplayButton() {
    haptics_->SuccessButton();
    Leave("Game");
}

void CanvasController::NextButton() {
    haptics_->SuccessButton();
    if (gameComplete_ && !gameComplete_->isLose)
        PlayerData::SetInt(RunnerKeys::kSelectedLevel,
                           SaturatingAdd(PlayerData::GetInt(RunnerKeys::kSelectedLevel, 1), 1));
    Leave("Game");
}

void CanvasController::HomeButtonClick() {
    haptics_->FailureButton();
    Leave("MainMenu");
}

void CanvasController::BackButtonClick() {
    haptics_->FailureButton();
    Leave("LevelSelection");
}

void CanvasController::PauseButtonClick() {
    haptics_->SelectionButton();
    GameManager::isControllerOn = false;
}

void CanvasController::ResumeButtonClick() {
    haptics_->SelectionButton();
    GameManager::isControllerOn = true;
}

void CanvasController::OnCoinChange(int) {
    haptics_->SuccessButton();
    if (coinTxt) coinTxt->text(FormatCoins(PlayerData::Coins()));
}

void CanvasController::GameWin() {
    CountPlay();
    StartCoroutine(Game_Win());
}

void CanvasController::GameLoseOver() {
    CountPlay();
    StartCoroutine(GameLose_Over());
}

void CanvasController::CountPlay() {
    PlayerData::SetInt(RunnerKeys::kPlayed, PlayerData::GetInt(RunnerKeys::kPlayed, 0) + 1);
}

Routine CanvasController::Game_Win() {
    co_await Wait::Seconds(3.0f);
    if (gameComplete_) gameComplete_->isLose = false;
    if (CompletePanel) CompletePanel->SetActive(true);
    const int selected = PlayerData::GetInt(RunnerKeys::kSelectedLevel, 0);
    const int cleared = PlayerData::GetInt(RunnerKeys::kLevel, 0);
    if (selected >= cleared) PlayerData::SetInt(RunnerKeys::kLevel, SaturatingAdd(cleared, 1));
    LogAnalyticsEvent("GamePlay_Complete");
}

Routine CanvasController::GameLose_Over() {
    co_await Wait::Seconds(3.0f);
    if (gameComplete_) gameComplete_->isLose = true;
    if (CompletePanel) CompletePanel->SetActive(true);
}
