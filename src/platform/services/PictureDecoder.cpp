#include "platform/services/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/WebRequest.h"

SpritePtr DecodePicture(const std::string& bytes, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> SpritePtr {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.empty()) return fail("empty picture");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return fail(std::string("not a picture: ") + IMG_GetError());
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide ||
        loaded->h > kMaxPictureSide) {
        int w = loaded->w, h = loaded->h;
        SDL_FreeSurface(loaded);
        return fail("picture of " + std::to_string(w) + " x " + std::to_string(h) +
                    " is larger than allowed");
    }
    // Bytes R, G, B, A in memory order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());
    auto pixels = std::make_shared<std::vector<unsigned char>>((size_t)rgba->w * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels->data() + (size_t)y * rgba->w * 4,
                    static_cast<unsigned char*>(rgba->pixels) + (size_t)y * rgba->pitch,
                    (size_t)rgba->w * 4);
    SDL_UnlockSurface(rgba);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->pixelWidth = rgba->w;
    sprite->pixelHeight = rgba->h;
    sprite->size = {(float)rgba->w, (float)rgba->h};
    sprite->pixels = std::move(pixels);
    SDL_FreeSurface(rgba);
    return sprite;
}

SpritePtr TextureOf(const WebRequest& request) {
    if (!request.isDone() || request.result() != WebResult::Success) return nullptr;
    std::string error;
    SpritePtr s = DecodePicture(request.text(), request.url(), &error);
    if (!s) Debug::LogError("Picture " + request.url() + ": " + error);
    return s;
}
