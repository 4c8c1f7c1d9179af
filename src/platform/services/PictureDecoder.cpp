#include "platform/services/PictureDecoder.h"

namespace {
std::unique_ptr<PictureDecoder>& Installed() {
    static std::unique_ptr<PictureDecoder> decoder;
    return decoder;
}
}  // namespace

namespace Pictures {

void SetDecoder(std::unique_ptr<PictureDecoder> decoder) {
    Installed() = std::move(decoder);
}

std::optional<DecodedPicture> Decode(const std::string& bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<DecodedPicture> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty picture");
    if (!Installed()) return fail("no picture decoder");
    return Installed()->Decode(bytes, error);
}

}  // namespace Pictures
