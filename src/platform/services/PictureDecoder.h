#pragma once
#include <string>

#include "platform/engine/Sprite.h"

class WebRequest;

// Turns a downloaded image file (PNG, JPEG, ...) into a sprite with RGBA pixels.
// nullptr, with the reason in `error`, for data that is not a picture or is larger than
// kMaxPictureSide on a side.
inline constexpr int kMaxPictureSide = 4096;
SpritePtr DecodePicture(const std::string& bytes, const std::string& name, std::string* error);

// The picture of a finished picture request; nullptr (and an error line in the log) when the
// request failed or its body is no picture.
SpritePtr TextureOf(const WebRequest& request);
