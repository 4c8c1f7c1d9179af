#pragma once
#include "platform/desktop/RenderContext.h"

// Draws every active canvas of the loaded scenes (by sorting order, then root order), each in
// hierarchy order: parents before children, components in the order they were added.
namespace UiRenderer {
void DrawCanvases(RenderContext& ctx);
}
