#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/WebRequest.h"
#include "support/Sandbox.h"

namespace {
// A small PNG with a red top-left pixel and a blue bottom-right one.
std::string MakePng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect tl{0, 0, 1, 1}, br{w - 1, h - 1, 1, 1};
    SDL_FillRect(s, &tl, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &br, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    TestTempDir dir;
    const std::string path = dir.path("picture.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return ReadFileBytes(path);
}
}  // namespace

TEST(PictureDecoderTest, DecodesPixelsInRgbaOrder) {
    std::string error;
    SpritePtr s = DecodePicture(MakePng(4, 3), "feed/0", &error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->pixelWidth, 4);
    EXPECT_EQ(s->pixelHeight, 3);
    const auto& p = *s->pixels;
    ASSERT_EQ(p.size(), 4u * 3u * 4u);
    EXPECT_EQ(p[0], 255);  // red top-left
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    size_t last = (size_t)(3 * 4 - 1) * 4;
    EXPECT_EQ(p[last + 2], 255);  // blue bottom-right, half transparent
    EXPECT_EQ(p[last + 3], 128);
}

TEST(PictureDecoderTest, RefusesWhatIsNoPictureOrTooLarge) {
    std::string error;
    EXPECT_EQ(DecodePicture("", "x", &error), nullptr);
    EXPECT_EQ(DecodePicture("<html>not found</html>", "x", &error), nullptr);
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
    EXPECT_EQ(DecodePicture(MakePng(kMaxPictureSide + 1, 1), "x", &error), nullptr);
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

TEST(PictureDecoderTest, PictureRequestFromAFileBecomesASprite) {
    Debug::EchoToStderr(false);
    TestTempDir dir;
    const std::string path = dir.path("picture-request.png");
    WriteFileBytes(path, MakePng(2, 2));
    auto req = WebClient::GetPicture(FileAddress(path));
    WebClient::DrainForTests(2000);
    ASSERT_TRUE(req->isDone());
    SpritePtr s = TextureOf(*req);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelWidth, 2);
    LogCapture log;
    auto bad = WebClient::GetPicture(FileAddress(path + ".missing"));
    WebClient::DrainForTests(2000);
    EXPECT_EQ(TextureOf(*bad), nullptr);
}
