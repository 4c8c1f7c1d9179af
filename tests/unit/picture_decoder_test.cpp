/*
 * Checks how downloaded picture bytes become sprites: the header is read for type and size first,
 * and only an accepted header leads to decoding. The helpers produce real PNG, JPEG and BMP bytes
 * by saving an SDL surface to a temp file and reading it back, or build a bare PNG header by hand
 * for sizes too big to create. The last test follows the whole path from a web request on a local
 * file to a sprite.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/PictureSprite.h"
#include "platform/services/Log.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/WebRequest.h"
#include "support/Sandbox.h"

namespace {
// A small PNG with a red top-left pixel and a blue bottom-right one.
std::string MakePng(int w, int h) {
    // RGBA32 names the byte order in memory, red first, whatever the machine's endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect tl{0, 0, 1, 1}, br{w - 1, h - 1, 1, 1};
    SDL_FillRect(s, &tl, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // SDL_FillRect writes the value without blending, so the alpha of 128 reaches the file and the
    // pixel test can look for it.
    SDL_FillRect(s, &br, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    TestTempDir dir;
    const std::string path = dir.path("picture.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    // The bytes are read before `dir` goes out of scope.
    return ReadFileBytes(path);
}
// A picture in another format SDL_image can write.
std::string MakeFile(int w, int h, bool jpeg) {
    // One flat colour is enough, as these files are used for their format and size and JPEG would
    // not keep exact pixel values.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    TestTempDir dir;
    const std::string path = dir.path(jpeg ? "picture.jpg" : "picture.bmp");
    if (jpeg)
        IMG_SaveJPG(s, path.c_str(), 90);
    else
        SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    return ReadFileBytes(path);
}

// The first 24 bytes of a PNG of w x h: signature and IHDR, and nothing after.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the 8-byte signature, the chunk length 13 and the name IHDR.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30. Two
    // such numbers bring the total to 24 bytes.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>(v >> shift & 0xFF);
    return b;
}
}  // namespace

TEST(PictureDecoderTest, ReadsTheSizeFromThePngOrJpegHeader) {
    const auto png = ReadPictureHeader(MakePng(5, 7));
    ASSERT_TRUE(png);
    EXPECT_STREQ(png->type, "PNG");
    // Width and height differ in both pictures, so reading them in the wrong order would fail.
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(png->height, 7);
    const auto jpg = ReadPictureHeader(MakeFile(9, 4, true));
    ASSERT_TRUE(jpg);
    EXPECT_STREQ(jpg->type, "JPG");
    EXPECT_EQ(jpg->width, 9);
    EXPECT_EQ(jpg->height, 4);
    const std::string jpeg = MakeFile(9, 4, true);
    // These must all be refused: nothing, a BMP, an SVG start, a PNG one byte short of its full
    // height, a JPEG cut at 20 bytes, and a JPEG segment of length 1. A segment length counts its
    // own two bytes, so less than 2 is impossible, and a reader must not step forward by it.
    for (const std::string& other : {std::string(), MakeFile(3, 3, false), std::string("<svg"),
                                     PngHeaderOnly(1, 1).substr(0, 23), jpeg.substr(0, 20),
                                     std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)})
        EXPECT_FALSE(ReadPictureHeader(other)) << other.size();
}

TEST(PictureDecoderTest, DecodesJpegAndRefusesOtherFormatsUnread) {
    std::string error;
    SpritePtr s = DecodePicture(MakeFile(6, 2, true), "feed/1", &error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->pixelWidth, 6);
    EXPECT_EQ(s->pixelHeight, 2);
    // SDL_image reads these, but a downloaded picture is a PNG or a JPEG (its SVG reader
    // leaks on a bare "<svg").
    for (const std::string& other : {MakeFile(3, 3, false), std::string("<svg")}) {
        // The refusal names the accepted formats, which shows that it came from the format check
        // and not from a failed decode.
        EXPECT_EQ(DecodePicture(other, "x", &error), nullptr);
        EXPECT_NE(error.find("only PNG and JPEG"), std::string::npos) << error;
    }
    // A JPEG start with an SVG signature after it goes to the JPEG reader, which refuses it.
    EXPECT_EQ(DecodePicture(std::string("\xff\xd8\xff\xcf\xff\xff\xff\x0a\xff\x0a\xff<svg", 15),
                            "x", &error),
              nullptr);
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
}

TEST(PictureDecoderTest, AHugePictureIsRefusedOnItsHeaderBeforeItsPixelsAreMade) {
    // 30000 x 30000 would be 3.6 GB of pixels; the header alone decides.
    std::string error;
    EXPECT_EQ(DecodePicture(PngHeaderOnly(30000, 30000), "x", &error), nullptr);
    EXPECT_NE(error.find("30000 x 30000 is larger"), std::string::npos) << error;
    // Taken as a signed 32-bit number this width would be -1, which a bare upper limit would let
    // through.
    EXPECT_EQ(DecodePicture(PngHeaderOnly(0xFFFFFFFF, 1), "x", &error), nullptr);
}

TEST(PictureDecoderTest, DecodesPixelsInRgbaOrder) {
    std::string error;
    SpritePtr s = DecodePicture(MakePng(4, 3), "feed/0", &error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->pixelWidth, 4);
    EXPECT_EQ(s->pixelHeight, 3);
    const auto& p = *s->pixels;
    // Four bytes per pixel and no padding between rows: 4 x 3 x 4 is 48 bytes.
    ASSERT_EQ(p.size(), 4u * 3u * 4u);
    EXPECT_EQ(p[0], 255);  // red top-left
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    // The last of 12 pixels starts at byte 11 x 4 = 44, so its blue is byte 46 and its alpha byte
    // 47.
    size_t last = (size_t)(3 * 4 - 1) * 4;
    EXPECT_EQ(p[last + 2], 255);  // blue bottom-right, half transparent
    EXPECT_EQ(p[last + 3], 128);
}

TEST(PictureDecoderTest, RefusesWhatIsNoPictureOrTooLarge) {
    std::string error;
    EXPECT_EQ(DecodePicture("", "x", &error), nullptr);
    EXPECT_EQ(DecodePicture("<html>not found</html>", "x", &error), nullptr);
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
    // A complete, valid PNG one pixel past the limit in width and only one pixel high, so the
    // limit holds for a single side and not just for the area.
    EXPECT_EQ(DecodePicture(MakePng(kMaxPictureSide + 1, 1), "x", &error), nullptr);
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

TEST(PictureDecoderTest, PictureRequestFromAFileBecomesASprite) {
    Debug::EchoToStderr(false);
    TestTempDir dir;
    const std::string path = dir.path("picture-request.png");
    WriteFileBytes(path, MakePng(2, 2));
    auto req = WebClient::GetPicture(FileAddress(path));
    // The request is finished by draining the client, which has to happen before isDone and
    // TextureOf are asked.
    WebClient::DrainForTests(2000);
    ASSERT_TRUE(req->isDone());
    SpritePtr s = TextureOf(*req);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelWidth, 2);
    LogCapture log;
    auto bad = WebClient::GetPicture(FileAddress(path + ".missing"));
    WebClient::DrainForTests(2000);
    // A failed request gives a null sprite, which callers have to expect.
    EXPECT_EQ(TextureOf(*bad), nullptr);
}
