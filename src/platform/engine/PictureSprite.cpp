/*
 * Wraps decoded image bytes in a sprite, either directly or from the body of a finished web
 * request.
 */
#include "platform/engine/PictureSprite.h"

#include "platform/services/Log.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebRequest.h"

SpritePtr DecodePicture(const std::string& bytes, const std::string& name, std::string* error) {
    std::optional<DecodedPicture> picture = Pictures::Decode(bytes, error);
    if (!picture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->pixelWidth = picture->width;
    sprite->pixelHeight = picture->height;
    sprite->size = {(float)picture->width, (float)picture->height};
    // The pixel buffer is moved rather than copied, so picture must not be read for pixels
    // afterwards.
    sprite->pixels = std::move(picture->rgba);
    return sprite;
}

SpritePtr TextureOf(const WebRequest& request) {
    // An unfinished or failed request returns null without logging here; only a body that cannot
    // be decoded writes an error line.
    if (!request.isDone() || request.result() != WebResult::Success) return nullptr;
    std::string error;
    SpritePtr s = DecodePicture(request.text(), request.url(), &error);
    if (!s) Debug::LogError("Picture " + AddressForLog(request.url()) + ": " + error);
    return s;
}
