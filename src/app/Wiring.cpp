#include "app/Wiring.h"

#include <memory>

#include "platform/desktop/SdlPictureDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/Vibration.h"
#include "platform/sim/AdOverlay.h"

void WirePlatform() {
    Pictures::SetDecoder(std::make_unique<SdlPictureDecoder>());
    Handheld::SetTimeSource([] { return Time::time(); });
    // Real time: an ad's countdown runs on while the game is paused under it.
    Engine::SetFrameHook([] { AdOverlay::Tick(Time::unscaledDeltaTime()); });
}
