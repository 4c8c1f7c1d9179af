#pragma once
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/services/PictureDecoder.h"

class WebRequest;

// A downloaded image file as a sprite with RGBA pixels, decoded by the installed picture
// decoder (platform/services/PictureDecoder.h). nullptr, with the reason in `error`, for
// data that is not a picture or is larger than kMaxPictureSide on a side.
SpritePtr DecodePicture(const std::string& bytes, const std::string& name, std::string* error);

// The picture of a finished picture request; nullptr (and an error line in the log) when the
// request failed or its body is no picture.
SpritePtr TextureOf(const WebRequest& request);
