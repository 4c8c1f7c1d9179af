#pragma once
#include <SDL.h>

// Where the browser's WebGL draws on the CPU (no GPU: a software rasteriser such as
// SwiftShader), SDL's own software renderer is several times faster: the game then draws into a
// surface at the canvas's device pixels and the page copies it to the canvas's 2D context
// once a frame.
namespace CanvasPresenter {

// True when the page's WebGL is rasterised in software (asked once, on a throwaway canvas).
bool WebGlRasterisesInSoftware();
// Shows the surface (SDL_PIXELFORMAT_ARGB8888, as the game draws fastest in) on the page's
// canvas, opaque; the canvas's drawing buffer takes the surface's size.
void Present(SDL_Surface* surface);

}  // namespace CanvasPresenter
