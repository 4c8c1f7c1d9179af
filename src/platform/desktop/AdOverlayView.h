#pragma once
#include <glm/glm.hpp>

#include "platform/desktop/RenderContext.h"
#include "platform/engine/Transform.h"

// The window's picture of the ad stand-ins (AdOverlay): the full-screen sample ad with its
// countdown and close control, the banner strip and the review card, and where the pointer
// lands on them. Layout is in canvas units.
namespace AdOverlayView {

enum class Hit { None, Close, NotNow, Banner, Blocked };

// A full-screen ad or the review card is up: the game gets no pointer.
bool Modal();
// What a press at a canvas point lands on (None: the game gets it).
Hit HitTest(glm::vec2 canvasPoint);
// Carries out a click released on `hit` (the close control closes the ad, "Not now" dismisses
// the card).
void Activate(Hit hit);

Rect CloseButton();
Rect NotNowButton();
Rect ReviewCard();
Rect BannerStrip();

void Draw(RenderContext& ctx);

}  // namespace AdOverlayView
