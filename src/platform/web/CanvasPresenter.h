#pragma once
#include <SDL.h>

// The browser's canvas without WebGL: the game draws with SDL's software renderer into a
// surface at the canvas's device pixels, and the page copies it to the canvas's 2D context once
// a frame (SDL's own software path would draw at one pixel per CSS pixel into a corner of a
// high-density canvas). Used where no WebGL context can be made, or when the page's address
// asks for it. (WebGL stays faster even where it draws on the CPU: its drawing runs beside
// the page, not in the game's frame.)
namespace CanvasPresenter {

// True when the page's address asks for the software renderer (?renderer=software).
bool SoftwareAsked();
// Shows the surface (SDL_PIXELFORMAT_ARGB8888, as the game draws fastest in) on the page's
// canvas, opaque; the canvas's drawing buffer takes the surface's size.
void Present(SDL_Surface* surface);

}  // namespace CanvasPresenter
