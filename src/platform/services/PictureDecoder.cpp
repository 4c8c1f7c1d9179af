/*
 * Tells a picture's format and size from its first bytes, and hands whole pictures to one
 * process-wide decoder. ReadPictureHeader tries the PNG reader, then the JPEG one; both test the
 * size before they read, since BigEndian checks no bounds. Decode uses whatever SetDecoder last
 * installed and does not look at the header itself.
 */
#include "platform/services/PictureDecoder.h"

#include <cstdint>
#include <cstring>

namespace {
std::unique_ptr<PictureDecoder>& Installed() {
    static std::unique_ptr<PictureDecoder> decoder;
    return decoder;
}
uint32_t BigEndian(const std::string& b, size_t at, size_t width) {
    uint32_t v = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended over the higher bits. Bytes 01 2C
    // give 1 << 8 | 0x2C = 300.
    for (size_t i = 0; i < width; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The signature, then IHDR as the first chunk: length 13, "IHDR", width, height.
std::optional<PictureHeader> PngHeader(const std::string& b) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover every read below: signature 8, length 4, type 4, width 4, height 4.
    if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0) return std::nullopt;
    if (BigEndian(b, 8, 4) != 13 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    const uint32_t w = BigEndian(b, 16, 4), h = BigEndian(b, 20, 4);
    // A larger value would not fit the header's int fields. Zero passes.
    if (w > INT32_MAX || h > INT32_MAX) return std::nullopt;
    return PictureHeader{"PNG", static_cast<int>(w), static_cast<int>(h)};
}

// SOI, then segments up to the first start-of-frame marker (C0 to CF but for the huffman
// table C4, the extension C8 and the arithmetic table CC), which holds height and width.
std::optional<PictureHeader> JpegHeader(const std::string& b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Counted from the marker at `at`: length at 2, precision at 4, height at 5, width at
            // 7 and 8, hence 9 bytes.
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            return PictureHeader{"JPG", static_cast<int>(BigEndian(b, at + 7, 2)),
                                 static_cast<int>(BigEndian(b, at + 5, 2))};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to 20. A jump past the end stops the loop.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(const std::string& bytes) {
    if (auto png = PngHeader(bytes)) return png;
    return JpegHeader(bytes);
}

namespace Pictures {

void SetDecoder(std::unique_ptr<PictureDecoder> decoder) {
    Installed() = std::move(decoder);
}

std::optional<DecodedPicture> Decode(const std::string& bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<DecodedPicture> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Tested first, so a decoder is not handed empty data.
    if (bytes.empty()) return fail("empty picture");
    if (!Installed()) return fail("no picture decoder");
    return Installed()->Decode(bytes, error);
}

}  // namespace Pictures
