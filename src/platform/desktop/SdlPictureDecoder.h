#pragma once
#include "platform/services/PictureDecoder.h"

// Pictures through SDL_image: every format it reads, converted to RGBA8. Needs no window.
class SdlPictureDecoder : public PictureDecoder {
public:
    std::optional<DecodedPicture> Decode(const std::string& bytes, std::string* error) override;
};
