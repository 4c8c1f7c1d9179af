#include "platform/sim/AdOverlay.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Pointer.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"
#include "platform/sim/MediationStandIn.h"
#include "platform/sim/ReviewStandIn.h"
#include "platform/sim/SecondNetworkStandIn.h"

namespace {

struct OverlayState {
    AdOverlay::FullScreen fullScreen;
    std::function<void(bool)> onClosed;
    AdOverlay::Banner banner;
    AdOverlay::ReviewCard reviewCard;
    std::function<void()> onDismissed;
};

OverlayState& S() {
    static OverlayState state;
    return state;
}

// The review card is modal too.
void UpdatePointerBlock() {
    // Worked out from both, so closing an ad while the review card is up leaves the pointer
    // blocked.
    const OverlayState& s = S();
    PointerDispatch::Block(s.fullScreen.kind != AdOverlay::Kind::None || s.reviewCard.visible);
}

}  // namespace

const AdOverlay::FullScreen& AdOverlay::fullScreen() {
    return S().fullScreen;
}
const AdOverlay::Banner& AdOverlay::banner() {
    return S().banner;
}
const AdOverlay::ReviewCard& AdOverlay::reviewCard() {
    return S().reviewCard;
}

bool AdOverlay::ShowFullScreen(Kind kind, const std::string& network, float length,
                               std::function<void(bool watchedToEnd)> onClosed) {
    OverlayState& s = S();
    if (kind == Kind::None) return false;
    // Replacing the ad on screen would lose its onClosed. When this returns false, the new
    // callback is dropped without being called.
    if (s.fullScreen.kind != Kind::None) return false;
    s.fullScreen = FullScreen{kind, network, std::max(0.0f, length), 0.0f};
    s.onClosed = std::move(onClosed);
    UpdatePointerBlock();
    return true;
}

void AdOverlay::ShowBanner(const std::string& network, bool top) {
    S().banner = Banner{true, top, network};
    // Both insets are set together, so a banner moving from top to bottom also frees the top
    // strip.
    Canvas::ScreenInsets(top ? kBannerStrip : 0.0f, top ? 0.0f : kBannerStrip);
}

void AdOverlay::HideBanner() {
    S().banner = Banner{};
    Canvas::ScreenInsets(0, 0);
}

void AdOverlay::ShowReviewCard(std::function<void()> onDismissed) {
    OverlayState& s = S();
    s.reviewCard.visible = true;
    s.onDismissed = std::move(onDismissed);
    UpdatePointerBlock();
}

void AdOverlay::Close() {
    OverlayState& s = S();
    if (s.fullScreen.kind == Kind::None) return;
    // Read before the state is cleared: with a length of 5, closing at 4.9 gives false and at 5
    // gives true. A length of 0 counts as watched at once.
    bool watched = s.fullScreen.elapsed >= s.fullScreen.length;
    auto onClosed = std::move(s.onClosed);
    s.onClosed = nullptr;
    s.fullScreen = FullScreen{};
    UpdatePointerBlock();
    // Called last, with the state already cleared, so the callback can show another ad; earlier,
    // ShowFullScreen would refuse it.
    if (onClosed) onClosed(watched);
}

void AdOverlay::Finish() {
    OverlayState& s = S();
    if (s.fullScreen.kind == Kind::None) return;
    // Raises the elapsed time to the length, say from 2 to 5, so that the test in Close comes out
    // as watched.
    s.fullScreen.elapsed = std::max(s.fullScreen.elapsed, s.fullScreen.length);
    Close();
}

void AdOverlay::DismissReviewCard() {
    OverlayState& s = S();
    if (!s.reviewCard.visible) return;
    auto onDismissed = std::move(s.onDismissed);
    s.onDismissed = nullptr;
    s.reviewCard.visible = false;
    UpdatePointerBlock();
    // Last here too, so the callback may show the card again without having it hidden afterwards.
    if (onDismissed) onDismissed();
}

bool AdOverlay::SetFill(const std::string& network, bool fill) {
    if (network == "mediation") {
        MediationStandIn::SetFill(fill);
    } else if (network == "second") {
        SecondNetworkStandIn::SetFill(fill);
    } else {
        Debug::LogWarning("Unknown ad network \"" + network + "\" (mediation or second)");
        return false;
    }
    return true;
}

void AdOverlay::ClearFill() {
    MediationStandIn::SetFill(std::nullopt);
    SecondNetworkStandIn::SetFill(std::nullopt);
}

std::string AdOverlay::Showing() {
    const OverlayState& s = S();
    // A full-screen ad takes precedence over a banner. The review card is not counted: alone on
    // screen, it gives "none".
    if (s.fullScreen.kind == Kind::Interstitial) return "interstitial";
    if (s.fullScreen.kind == Kind::Rewarded) return "rewarded";
    if (s.banner.visible) return "banner";
    return "none";
}

bool AdOverlay::Shows(const std::string& what) {
    // Asks the state directly, because Showing() names only the ad when a banner lies beneath it;
    // both "rewarded" and "banner" can then be true.
    if (what == "banner") return S().banner.visible;
    if (what == "none") return Showing() == "none";
    return Showing() == what;
}

void AdOverlay::Tick(float realDt) {
    OverlayState& s = S();
    // Time only accumulates here: an ad that has run its length stays up until Close or Finish.
    if (s.fullScreen.kind != Kind::None) s.fullScreen.elapsed += std::max(0.0f, realDt);
    MediationStandIn::Tick(realDt);
    SecondNetworkStandIn::Tick(realDt);
    ReviewStandIn::Tick(realDt);
}

void AdOverlay::Reset() {
    // Pending callbacks are discarded without being called.
    S() = OverlayState{};
    Canvas::ScreenInsets(0, 0);
    Canvas::ReserveInsets(0, 0);
    PointerDispatch::Block(false);
    MediationStandIn::Reset();
    SecondNetworkStandIn::Reset();
    ReviewStandIn::Reset();
}
