#include "platform/desktop/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

std::optional<DecodedPicture> SdlPictureDecoder::Decode(const std::string& bytes,
                                                        std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<DecodedPicture> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The size is checked on the header, before the decoder makes (and may run out of memory
    // making) the pixels; only PNG and JPEG reach SDL_image.
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header) return fail("not a picture: only PNG and JPEG pictures are read");
    if (header->width <= 0 || header->height <= 0 || header->width > kMaxPictureSide ||
        header->height > kMaxPictureSide) {
        return fail("picture of " + std::to_string(header->width) + " x " +
                    std::to_string(header->height) + " is larger than allowed");
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("picture file too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // The format's own reader: IMG_Load_RW (and a type hint) still tries every format whose
    // signature appears in the bytes, SVG among them.
    const bool png = std::string_view(header->type) == "PNG";
    SDL_Surface* loaded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return fail(std::string("not a picture: ") + IMG_GetError());
    if (loaded->w != header->width || loaded->h != header->height) {
        SDL_FreeSurface(loaded);
        return fail("not a picture: its pixels differ from its header's size");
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
