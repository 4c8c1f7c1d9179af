#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Turns an image file's bytes (PNG or JPEG) into RGBA pixels. The backend supplies the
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

// What a picture file says of itself before any pixel is made: its format ("PNG" or "JPG",
// the two a downloaded picture may be) and its size.
struct PictureHeader {
    const char* type = "";
    int width = 0, height = 0;
};
// The header of a PNG (its IHDR chunk) or a baseline or progressive JPEG (its first frame
// marker); nullopt for any other data, which the decoder then refuses unread.
std::optional<PictureHeader> ReadPictureHeader(const std::string& bytes);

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
