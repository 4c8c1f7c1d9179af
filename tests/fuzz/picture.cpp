// A downloaded picture's bytes as the game turns them into a sprite (DecodePicture through the
// installed decoder, SDL_image on this machine). Bytes are a sprite of 1 to kMaxPictureSide
// pixels a side with exactly its RGBA pixels, or refused with a reason.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/PictureSprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    SpritePtr sprite = DecodePicture(fuzz::Text(data, size), "house-ad", &error);
    if (!sprite) {
        FUZZ_CHECK(!error.empty(), "a refused picture gives no reason");
        return 0;
    }
    const int w = sprite->pixelWidth, h = sprite->pixelHeight;
    FUZZ_CHECK(w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide,
               "a picture of " + std::to_string(w) + " x " + std::to_string(h));
    FUZZ_CHECK(sprite->pixels && sprite->pixels->size() == size_t(w) * size_t(h) * 4,
               "the pixels do not fill the picture");
    FUZZ_CHECK(sprite->size.x == float(w) && sprite->size.y == float(h), "the sprite's size");
    return 0;
}
