#include "platform/desktop/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

std::optional<DecodedPicture> SdlPictureDecoder::Decode(const std::string& bytes,
                                                        std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<DecodedPicture> {
        if (error) *error = why;
        return std::nullopt;
    };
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
    DecodedPicture picture{rgba->w, rgba->h, std::move(pixels)};
    SDL_FreeSurface(rgba);
    return picture;
}
