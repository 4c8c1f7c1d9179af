/*
 * Turns SDL key codes into the engine's and window pointer events into one pointer state per
 * frame. A press has one owner, the toast, the ad overlay or the game, and the next release goes
 * back to that owner. Only the game's presses and releases enter the queue, which Feed drains one
 * entry per call.
 */
#include "platform/desktop/DesktopEvents.h"

#include "platform/desktop/NotificationToastView.h"
#include "platform/sim/NotificationToast.h"

KeyCode KeyFromSdl(SDL_Keycode k) {
    // SDL's letter and digit codes are consecutive, so an offset is enough: SDLK_c gives
    // KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode((int)KeyCode::A + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode((int)KeyCode::Alpha0 + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

void PointerFeed::Move(glm::vec2 w, const Letterbox& box) {
    auto c = box.ToCanvas(w);
    pos_ = box.ToCanvasUnclamped(w);
    present_ = c.has_value();
}

void PointerFeed::Leave() {
    present_ = false;
}

void PointerFeed::Press(glm::vec2 w, const Letterbox& box) {
    Move(w, box);
    // While one owner holds a press, further presses are dropped, so a release can't be matched to
    // the wrong owner.
    if (capture_ != AdOverlayView::Hit::None || gameDown_ || toastDown_) return;
    // The toast lies over everything, the ads too.
    if (present_ && NotificationToastView::HitTest(pos_)) {
        toastDown_ = true;
        return;
    }
    // A press on the bars hits no overlay control, but under a modal overlay it counts as Blocked
    // and is kept from the game.
    AdOverlayView::Hit hit = present_ ? AdOverlayView::HitTest(pos_)
                                      : (AdOverlayView::Modal() ? AdOverlayView::Hit::Blocked
                                                                : AdOverlayView::Hit::None);
    if (hit != AdOverlayView::Hit::None) {
        capture_ = hit;
        return;
    }
    gameDown_ = true;
    edges_.push_back({true, pos_, present_});
}

void PointerFeed::Release(glm::vec2 w, const Letterbox& box) {
    Move(w, box);
    if (toastDown_) {
        toastDown_ = false;
        if (present_ && NotificationToastView::HitTest(pos_)) NotificationToast::Tap();
        return;
    }
    if (capture_ != AdOverlayView::Hit::None) {
        // Off the canvas the hit is None, which never equals the capture, so dragging out before
        // release cancels the control.
        AdOverlayView::Hit hit = present_ ? AdOverlayView::HitTest(pos_) : AdOverlayView::Hit::None;
        if (hit == capture_) AdOverlayView::Activate(hit);
        capture_ = AdOverlayView::Hit::None;
        return;
    }
    if (!gameDown_) return;
    gameDown_ = false;
    edges_.push_back({false, pos_, present_});
}

void PointerFeed::Feed() {
    if (!edges_.empty()) {
        // A press and release arriving between two frames reach the game as held on one Feed and
        // released on the next, each with its own position.
        Edge e = edges_.front();
        edges_.pop_front();
        held_ = e.held;
        Input::SetPointer(e.pos, e.held);
        Input::SetPointerPresent(e.present);
        return;
    }
    Input::SetPointer(pos_, held_);
    Input::SetPointerPresent(present_);
}
