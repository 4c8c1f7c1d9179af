#include "app/StandIns.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/sim/AdOverlay.h"

void InstallStandIns() {
    // Real time: an ad's countdown runs on while the game is paused under it.
    Engine::SetFrameHook([] { AdOverlay::Tick(Time::unscaledDeltaTime()); });
}
