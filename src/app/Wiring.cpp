#include "app/Wiring.h"

#include <memory>

#include "platform/desktop/SdlPictureDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/sdk/AdScreen.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/Vibration.h"
#include "platform/services/WebDeadline.h"
#include "platform/sim/AdOverlay.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "platform/sim/MediationStandIn.h"
#include "platform/sim/ReviewStandIn.h"
#include "platform/sim/SecondNetworkStandIn.h"
#include "state/Settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/SystemPreferences.h"
#include "platform/web/WebPage.h"
#endif

void WirePlatform() {
    Pictures::SetDecoder(std::make_unique<SdlPictureDecoder>());
    Handheld::SetTimeSource([] { return Time::time(); });
    // A request's timeout also runs on the game's clock (unscaled: a pause stops no timeout).
    WebDeadline::SetGameClock([] { return Time::unscaledTime(); });

    MediationSdk::Install(&MediationStandIn::network());
    SecondNetworkSdk::Install(&SecondNetworkStandIn::network());
    ReviewService::Install(&ReviewStandIn::service());
    AnalyticsSdk::Install(&AnalyticsStandIn::service());
    AdScreen::Install([] { return AdOverlay::fullScreen().kind != AdOverlay::Kind::None; });
    // Real time: an ad's countdown runs on while the game is paused under it.
    Engine::SetFrameHook([] { AdOverlay::Tick(Time::unscaledDeltaTime()); });
    WireComfort();
}

void WireComfort() {
    // The desktop reads no system preference for reduced motion (see SystemPreferences.h);
    // the browser's `prefers-reduced-motion` counts until the player chooses.
#ifdef __EMSCRIPTEN__
    SystemPreferences::ReducedMotionQuery(WebPage::PrefersReducedMotion);
#endif
    Text::SizeScaleSource(
        [] { return Settings::isLargeText() ? Settings::kLargeTextScale : 1.0f; });
}
