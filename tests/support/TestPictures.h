#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "support/Sandbox.h"

// The bytes of a small PNG file: white, with a red top-left pixel and a half-transparent
// blue bottom-right one.
inline std::string MakePng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect tl{0, 0, 1, 1}, br{w - 1, h - 1, 1, 1};
    SDL_FillRect(s, &tl, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &br, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    TestTempDir dir;
    const std::string path = dir.path("picture.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return ReadFileBytes(path);
}
