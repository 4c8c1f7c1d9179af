// The art cache keeps painted pictures and sounds between runs and never trusts an entry it
// did not write under the same key: damaged, cut, grown or foreign entries are misses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/ArtCache.h"
#include "support/Sandbox.h"

namespace {

// Fills the picture with a fixed pattern in which each pixel differs from the others: the step is
// 7919 and the 3072 pixels of a 64 by 48 picture do not wrap round 32 bits. Lost, shifted or
// swapped pixels therefore show up in a plain comparison.
PicturePixels Picture(int w, int h) {
    PicturePixels p{w, h, {}};
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(0x10203040u + (uint32_t)i * 7919u);
    return p;
}

class ArtCacheTest : public ::testing::Test {
protected:
    TestTempDir tmp_;
    // Declared after tmp_ because its directory lies inside it; it is also destroyed first, while
    // that directory still exists.
    ArtCache cache_{tmp_.path("cache")};
};

TEST_F(ArtCacheTest, PicturesAndSoundsComeBackAsStored) {
    PicturePixels p = Picture(64, 48);
    cache_.StorePicture("picture|f1|panel|64|48", p);
    auto hit = cache_.LoadPicture("picture|f1|panel|64|48");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->width, 64);
    EXPECT_EQ(hit->height, 48);
    EXPECT_EQ(hit->pixels, p.pixels);

    // Six samples on two channels make three frames, and the values include both ends of the
    // signed 16-bit range.
    SoundSamples s{22050, 2, {1, -2, 300, -32768, 32767, 0}};
    cache_.StoreSound("sound|f1|pop_0|0.000", s);
    auto sound = cache_.LoadSound("sound|f1|pop_0|0.000");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->samples, s.samples);
    // One kind is never read as the other.
    EXPECT_FALSE(cache_.LoadPicture("sound|f1|pop_0|0.000"));
}

TEST_F(ArtCacheTest, AnotherKeyOrFingerprintMisses) {
    cache_.StorePicture("picture|f1|panel|64|48", Picture(64, 48));
    EXPECT_FALSE(cache_.LoadPicture("picture|f2|panel|64|48"));
    // The size is part of the key, so a picture one row taller is a different entry.
    EXPECT_FALSE(cache_.LoadPicture("picture|f1|panel|64|49"));
    // A file renamed onto another key's name still names its own key inside.
    std::filesystem::copy_file(cache_.PathOf("picture|f1|panel|64|48"),
                               cache_.PathOf("picture|f1|coin|64|48"));
    EXPECT_FALSE(cache_.LoadPicture("picture|f1|coin|64|48"));
}

TEST_F(ArtCacheTest, DamagedEntriesMissAndAreReplacedByTheNextStore) {
    const std::string key = "picture|f1|panel|64|48";
    const std::string path = cache_.PathOf(key);
    PicturePixels p = Picture(64, 48);
    cache_.StorePicture(key, p);
    const std::string good = ReadFileBytes(path);
    // The pixels alone take 64 * 48 * 4 = 12288 bytes. The entry must be larger, as it also holds
    // a header, and the offsets used below then stay inside it.
    ASSERT_GT(good.size(), 64u * 48u * 4u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // One bit changes while the length and the start of the file stay right, so only a check over
    // the contents can notice it.
    flipped[flipped.size() - 100] ^= 0x01;
    std::string badHeader = good;
    badHeader[0] = 'X';
    const Case cases[] = {
        {"a flipped payload bit", flipped},
        {"a wrong magic", badHeader},
        {"cut short", good.substr(0, good.size() - 1)},
        {"only a header", good.substr(0, 20)},
        {"grown", good + "x"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the whole file, so no case depends on the one before.
        WriteFileBytes(path, c.bytes);
        EXPECT_FALSE(cache_.LoadPicture(key)) << c.what;
    }
    // The last case left an empty file under this key; storing again must replace it.
    cache_.StorePicture(key, p);
    auto hit = cache_.LoadPicture(key);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->pixels, p.pixels);
}

TEST_F(ArtCacheTest, OffWithoutADirectoryAndWhereItCannotWrite) {
    // A cache made without a directory is off: storing does nothing and loading misses.
    ArtCache off;
    EXPECT_FALSE(off.enabled());
    off.StorePicture("k", Picture(8, 8));
    EXPECT_FALSE(off.LoadPicture("k"));

    // A plain file stands where the parent directory would have to be, so the cache directory
    // cannot be created.
    WriteFileBytes(tmp_.path("file"), "not a directory");
    ArtCache blocked(tmp_.path("file") + "/cache");
    blocked.StorePicture("k", Picture(8, 8));  // logs, does not throw
    EXPECT_FALSE(blocked.LoadPicture("k"));
}

TEST(ArtCacheDirTest, FollowsXdgCacheHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv can change the text behind oldXdg, which is afterwards only tested for
    // null.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(ArtCache::DefaultDir(), "/somewhere/cache/popstack");
    setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(ArtCache::DefaultDir(), std::string(home) + "/.cache/popstack");
    }
    if (oldXdg)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
