#include "runner/CanvasController.h"

#include <string>
#include <utility>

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
#include "runner/RunnerProgress.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

using PanCake::GameManager;

namespace {
void Commit(const PrefBatch& batch) {
    if (!batch.empty()) PlayerData::Write(batch);
}
}  // namespace

void CanvasController::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    haptics_ = Haptics::On(gameObject());
    if (CompletePanel) gameComplete_ = CompletePanel->GetComponent<GameCompleteUIPanel>();
    OnCoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &CanvasController::OnCoinChange);
    GameManager::RegisterOnGameOver(this, &CanvasController::GameLoseOver);
    GameManager::RegisterOnGameWin(this, &CanvasController::GameWin);
}

void CanvasController::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &CanvasController::OnCoinChange);
    GameManager::DeFRegisterOnGameOver(this, &CanvasController::GameLoseOver);
    GameManager::DeRegisterOnGameWin(this, &CanvasController::GameWin);
    // However the scene is left (a tap on a reminder, the pause card's restart, quitting),
    // a won level's reward is paid; the level-end buttons pay it themselves as they leave.
    Commit(Settle(PrefBatch()));
}

void CanvasController::Start() {
    StartCoroutine(StartLevel());
}

Routine CanvasController::StartLevel() {
    GameManager::isControllerOn = true;
    if (LevelText)
        LevelText->text(std::to_string(PlayerData::GetInt(RunnerKeys::kSelectedLevel, 1) + 1LL));
    if (AdManager* ads = AdManager::Instance()) ads->DestroyBanner();
    co_await Wait::Seconds(1.0f);
    if (AdManager* ads = AdManager::Instance()) {
        ads->LoadInterstitialAd();
        ads->LoadRewardedVideoAd();
        ads->ShowBannerAdTop();
    }
}

PrefBatch CanvasController::Settle(PrefBatch batch) const {
    if (gameComplete_) gameComplete_->Settle(batch);
    return batch;
}

void CanvasController::Leave(const char* scene, PrefBatch writes) {
    Commit(Settle(std::move(writes)));
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene(scene);
}

void CanvasController::ReplayButton() {
    haptics_->SuccessButton();
    Leave("Game");
}

void CanvasController::NextButton() {
    haptics_->SuccessButton();
    PrefBatch next;
    if (gameComplete_ && !gameComplete_->isLose)
        next.SetInt(RunnerKeys::kSelectedLevel,
                    SaturatingAdd(PlayerData::GetInt(RunnerKeys::kSelectedLevel, 1), 1));
    Leave("Game", std::move(next));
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
    // From the finish on the plate stays where it stopped.
    if (!finished_) GameManager::isControllerOn = true;
}

void CanvasController::OnCoinChange(int) {
    haptics_->SuccessButton();
    if (coinTxt) coinTxt->text(FormatCoins(PlayerData::Coins()));
}

void CanvasController::GameWin() {
    StoreLevelEnd(true);
    StartCoroutine(Game_Win());
}

void CanvasController::GameLoseOver() {
    StoreLevelEnd(false);
    StartCoroutine(GameLose_Over());
}

// At the finish, in one commit: one more level played (for the inbox) and, for a newly
// beaten level, the next one unlocked (replaying an old level unlocks nothing). A player who
// leaves before the card opens, or a kill at any moment, keeps both or neither.
void CanvasController::StoreLevelEnd(bool won) {
    finished_ = true;
    if (gameComplete_) gameComplete_->isLose = !won;
    PrefBatch end;
    end.SetInt(RunnerKeys::kPlayed, SaturatingAdd(PlayerData::GetInt(RunnerKeys::kPlayed, 0), 1));
    const int cleared = RunnerProgress::Cleared();
    if (won && PlayerData::GetInt(RunnerKeys::kSelectedLevel, 0) >= cleared)
        end.SetInt(RunnerKeys::kLevel, SaturatingAdd(cleared, 1));
    PlayerData::Write(end);
}

Routine CanvasController::Game_Win() {
    co_await Wait::Seconds(3.0f);
    if (CompletePanel) CompletePanel->SetActive(true);
    LogAnalyticsEvent("GamePlay_Complete");
}

Routine CanvasController::GameLose_Over() {
    co_await Wait::Seconds(3.0f);
    if (CompletePanel) CompletePanel->SetActive(true);
}
