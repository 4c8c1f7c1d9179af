#pragma once
#include <glm/glm.hpp>

#include "platform/desktop/RenderContext.h"
#include "platform/engine/Transform.h"

// The window's picture of a due notification (NotificationToast): a card that slides in at
// the top with the game's icon, the emoji of its texts drawn in colour from the emoji font,
// its title and its text. Layout is in canvas units.
namespace NotificationToastView {

Rect Card();
// Whether a press at a canvas point lands on the showing toast.
bool HitTest(glm::vec2 canvasPoint);
void Draw(RenderContext& ctx);
// Frees the emoji pictures (before the renderer goes).
void Release();

}  // namespace NotificationToastView
