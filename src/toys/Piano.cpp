#include "toys/Piano.h"

#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "state/Settings.h"

namespace {
std::string TimeText(int seconds) {
    return "Time: " + std::to_string(seconds) + "s";
}
}  // namespace

// The piano's back button gives the selection vibration, like home.
Piano::Piano()
    : ToyBoardBase({
          .home = {Cue::Selection, Cue::Click, Cue::Interstitial},
          .back = {Cue::Selection, Cue::Click, Cue::Interstitial},
          .complete = {Cue::Success},
          .replay = {Cue::Click, Cue::Interstitial, Cue::Success},
      }) {}

void Piano::OnEnable() {
    // Before input can reach the board's buttons, which may come before its Start.
    GetHapticsObject();
    source->volume(Settings::soundVolume());
    FollowCoins();
}

void Piano::Start() {
    timer = 100;
    StartCoroutine(TimerFroAd());
    ToyBoardBase::Start();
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

void Piano::Replay() {
    Give(feedback().replay);
    const std::string scene = SceneManager::GetActiveScene().name;
    SceneManager::LoadScene(scene);
    AfterReplay(scene);
}
