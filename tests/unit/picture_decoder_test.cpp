#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/PictureSprite.h"
#include "platform/services/Log.h"
#include "platform/services/WebRequest.h"
#include "support/Sandbox.h"
#include "support/TestPictures.h"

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
