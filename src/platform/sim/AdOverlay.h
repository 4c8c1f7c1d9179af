#pragma once
#include <functional>
#include <string>

#include "platform/engine/UI.h"

// What the ad network stand-ins show over the game: a full-screen sample ad (interstitial
// or rewarded video) with a countdown and then a close control, a banner strip at the top
// of the window, and the review card. The desktop backend draws this state; headless runs
// and scripts query and drive it.
class AdOverlay {
public:
    // Height of the banner strip in canvas units; the game's canvases lay out beside it.
    static constexpr float kBannerStrip = Canvas::kBannerStrip;
    enum class Kind { None, Interstitial, Rewarded };
    struct FullScreen {
        Kind kind = Kind::None;
        std::string network;   // "mediation" or "second"
        float length = 5.0f;   // seconds until the close control appears (video length)
        float elapsed = 0.0f;  // seconds shown so far (real time)
        bool closeable() const {
            return elapsed >= length || (kind == Kind::Interstitial && elapsed >= 1.0f);
        }
    };
    struct Banner {
        bool visible = false;
        bool top = true;
        std::string network;
    };
    struct ReviewCard {
        bool visible = false;
    };

    static const FullScreen& fullScreen();
    static const Banner& banner();
    static const ReviewCard& reviewCard();

    // Network side. `onClosed(watchedToEnd)` is called once when the ad closes. Returns false
    // (and shows nothing) while another full-screen ad is up. While one is up the game under
    // it gets no pointer events.
    static bool ShowFullScreen(Kind kind, const std::string& network, float length,
                               std::function<void(bool watchedToEnd)> onClosed);
    static void ShowBanner(const std::string& network, bool top);
    // Whether a network's banner position is one of its top ones; the rest show at the bottom.
    template <class Position>
    static bool AtTop(Position p) {
        return p == Position::TopLeft || p == Position::TopCenter || p == Position::TopRight;
    }
    static void HideBanner();
    static void ShowReviewCard(std::function<void()> onDismissed);

    // Player side (the desktop window's close control, the scripted player).
    // Closes the full-screen ad now; it counts as watched to the end only when its whole
    // length has been shown.
    static void Close();
    // Lets the video run to its end, then closes it (scripted "ad finish").
    static void Finish();
    static void DismissReviewCard();

    // Scripted play: makes a network ("mediation" or "second") fill every request (true) or
    // none (false); false for an unknown network. ClearFill goes back to the fill rates.
    static bool SetFill(const std::string& network, bool fill);
    static void ClearFill();
    // What shows: "interstitial" or "rewarded" while a full-screen ad is up, else "banner"
    // while a banner is up, else "none".
    static std::string Showing();
    // Whether `what` (none|interstitial|rewarded|banner) shows; a banner under a full-screen
    // ad still shows.
    static bool Shows(const std::string& what);

    // Advances the countdown by real time and the ad network and review stand-ins with it;
    // the app calls this from the engine's frame hook.
    static void Tick(float realDt);
    // Forgets the overlay and resets the ad network and review stand-ins (tests).
    static void Reset();
};
