#pragma once
#include "platform/desktop/RenderContext.h"

class Camera;

// The scene seen through the main camera: the sky (the skybox material's gradient or the
// camera's background colour), mesh renderers lit by one light with their triangles sorted
// by sorting order, then far to near, sprite renderers and particle bursts.
namespace WorldRenderer {
void DrawSky(RenderContext& ctx, const Camera* camera);
void DrawWorld(RenderContext& ctx, const Camera& camera);
}  // namespace WorldRenderer
