#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Turns an image file's bytes (PNG, JPEG, ...) into RGBA pixels. The backend supplies the
// decoder (the desktop's is SDL_image) and the app installs it; until then every picture
// fails with "no picture decoder". The engine makes sprites of what comes out
// (platform/engine/PictureSprite.h).

// The largest side a picture may have; larger ones are refused before their pixels are
// made.
inline constexpr int kMaxPictureSide = 4096;

// Pixels of a decoded picture: RGBA8, row-major, top row first.
struct DecodedPicture {
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<unsigned char>> rgba;
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // The picture in `bytes` (never empty); nullopt, with the reason in `error`, for data
    // that is not a picture or is larger than kMaxPictureSide on a side.
    virtual std::optional<DecodedPicture> Decode(const std::string& bytes, std::string* error) = 0;
};

namespace Pictures {
void SetDecoder(std::unique_ptr<PictureDecoder> decoder);  // nullptr: none
// Decodes with the installed decoder; nullopt, with the reason in `error`, for empty data,
// data that is no picture, or when no decoder is installed.
std::optional<DecodedPicture> Decode(const std::string& bytes, std::string* error);
}  // namespace Pictures
