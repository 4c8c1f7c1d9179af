#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "support/Sandbox.h"

// The bytes of a small PNG file: white (or the colour given), with a red top-left pixel and
// a half-transparent blue bottom-right one.
inline std::string MakePng(int w, int h, SDL_Color fill = {255, 255, 255, 255}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    // A paler band across the middle, so a picture on screen reads as one.
    SDL_Rect band{0, h / 3, w, h / 3};
    SDL_FillRect(
        s, &band,
        SDL_MapRGBA(s->format, (fill.r + 255) / 2, (fill.g + 255) / 2, (fill.b + 255) / 2, fill.a));
    SDL_Rect tl{0, 0, 1, 1}, br{w - 1, h - 1, 1, 1};
    SDL_FillRect(s, &tl, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &br, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    TestTempDir dir;
    const std::string path = dir.path("picture.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return ReadFileBytes(path);
}
