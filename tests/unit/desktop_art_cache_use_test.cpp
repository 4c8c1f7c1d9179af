// The backend keeps large painted sprites in the art cache and draws the same pixels from it;
// damaged entries are painted again, not drawn.
#include <filesystem>

#include "desktop_fixture.h"
#include "support/Sandbox.h"

namespace fs = std::filesystem;

class DesktopArtCacheUseTest : public DesktopFixture {
protected:
    void Scene() {
        GameObject* canvas = MakeCanvas();
        MakeImage(canvas, "Panel", {70, 300, 400, 300}, Colors::white, "panel");
        MakeImage(canvas, "Coin", {200, 650, 140, 140}, Colors::white, "coin");
    }
    int Entries() const {
        int n = 0;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(cache_, ec))
            if (e.path().extension() == ".art") ++n;
        return n;
    }
    TestTempDir tmp_;
    std::string cache_ = tmp_.path("cache");
};

TEST_F(DesktopArtCacheUseTest, SpritesFromTheCacheLookTheSameAndDamageIsRepainted) {
    Open(540, 960);  // no cache: the reference picture
    Scene();
    Draw();
    const std::vector<uint32_t> painted = pixels_;

    Open(540, 960, cache_);
    Draw();
    EXPECT_EQ(pixels_, painted);
    ASSERT_GE(Entries(), 2);

    Open(540, 960, cache_);  // a new start draws from the cache
    Draw();
    EXPECT_EQ(pixels_, painted);

    for (auto& e : fs::directory_iterator(cache_)) {
        std::string bytes = ReadFileBytes(e.path().string());
        for (size_t i = bytes.size() / 2; i < bytes.size(); i += 97) bytes[i] ^= 0x5A;
        WriteFileBytes(e.path().string(), bytes);
    }
    Open(540, 960, cache_);
    Draw();
    EXPECT_EQ(pixels_, painted);
}
