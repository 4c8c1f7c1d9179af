#pragma once
#include <SDL.h>

#include <deque>
#include <glm/glm.hpp>
#include <optional>

#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/Letterbox.h"
#include "platform/engine/Input.h"

// The game's key for an SDL key, KeyCode::None for keys the game does not use.
KeyCode KeyFromSdl(SDL_Keycode key);

// Turns mouse and touch events into the engine's one pointer. Presses and releases are queued
// so that each frame sees at most one change of the button; presses that land on the ad
// overlay are kept from the game and their release carries out the overlay's control.
class PointerFeed {
public:
    // `box` maps window points (mouse coordinates) to the canvas.
    void Press(glm::vec2 windowPoint, const Letterbox& box);
    void Move(glm::vec2 windowPoint, const Letterbox& box);
    void Release(glm::vec2 windowPoint, const Letterbox& box);
    void Leave();
    // Hands this frame's pointer to Input (call once per frame, after the events).
    void Feed();
    void Reset() { *this = PointerFeed{}; }
    // A press is held, on the game or on the ad overlay.
    bool down() const { return gameDown_ || capture_ != AdOverlayView::Hit::None; }

    // Touch 0: the first finger down acts as the pointer until it lifts.
    std::optional<SDL_FingerID> finger;

private:
    struct Edge {
        bool held;
        glm::vec2 pos;
        bool present;
    };
    glm::vec2 pos_{0};
    bool present_ = false;
    bool held_ = false;      // as the game last saw it
    bool gameDown_ = false;  // a press went to the game and is not released yet
    std::deque<Edge> edges_;
    AdOverlayView::Hit capture_ = AdOverlayView::Hit::None;
    bool toastDown_ = false;  // a press landed on the notification toast
};
