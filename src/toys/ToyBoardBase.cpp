/*
 * Carries the parts of a toy board that differ only in feedback. A derived board passes its cue
 * lists to the constructor, and Give plays them in list order through the vibration component, the
 * click sound and the ad request. That component is null until GetHapticsObject has run, so a
 * board must call it before any operation that vibrates.
 */
#include "toys/ToyBoardBase.h"

#include <utility>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "state/PlayerData.h"
#include "toys/ToyBoard.h"

ToyBoardBase::ToyBoardBase(Feedback feedback) : feedback_(std::move(feedback)) {}

void ToyBoardBase::Awake() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
}

void ToyBoardBase::Start() {
    ToyBoard::StartAds();
    // PurchaseId must be filled in by now, since MarkTried ignores an empty id.
    ToyBoard::MarkTried(PurchaseId);
}

void ToyBoardBase::OnDisable() {
    // The counterpart of FollowCoins, with the same object and method, so that coin changes stop
    // reaching a disabled board.
    PlayerData::DeResigterOnCoinsChange(this, &ToyBoardBase::oncoinChange);
}

// The argument is ignored and the total read again from PlayerData, which is why FollowCoins can
// pass 0 for the first fill.
void ToyBoardBase::oncoinChange(int) {
    ToyBoard::ShowCoins(Coins);
}

void ToyBoardBase::GetHapticsObject() {
    haptics = Haptics::On(gameObject());
}

void ToyBoardBase::Complete() {
    Give(feedback_.complete);
    CompletePanel->SetActive(true);
    ToyBoard::CountPlay(PurchaseId);
}

void ToyBoardBase::HomeButtonPress() {
    // The cues come before the scene change because they use the vibration component of this
    // board's own object.
    Give(feedback_.home);
    SceneManager::LoadScene("MainMenu");
}

void ToyBoardBase::BackButtonCLick() {
    Give(feedback_.back);
    SceneManager::LoadScene("LevelSelection");
}

Routine ToyBoardBase::callRv() {
    co_await Wait::Seconds(0.5f);
    ToyBoard::RefreshAds();
}

void ToyBoardBase::Give(const Cues& cues) {
    for (Cue cue : cues) {
        switch (cue) {
            case Cue::Selection:
                haptics->SelectionButton();
                break;
            case Cue::Success:
                haptics->SuccessButton();
                break;
            case Cue::Failure:
                haptics->FailureButton();
                break;
            case Cue::Click:
                SoundManager::Click();
                break;
            case Cue::Interstitial:
                ToyBoard::RequestInterstitial();
                break;
        }
    }
}

void ToyBoardBase::FollowCoins() {
    oncoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &ToyBoardBase::oncoinChange);
}

void ToyBoardBase::AfterReplay(const std::string& event) {
    LogAnalyticsEvent(event);
    StartCoroutine(callRv());
}
