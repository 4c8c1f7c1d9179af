/*
 * Checks how GameConfig gets its settings: built-in defaults, values read from a JSON file,
 * refusal of bad files and the choice of the data directory. The settings are shared by the whole
 * process, so the fixture resets them before and after each test and gives each test a temporary
 * directory for the files it writes. LoadFile either replaces the whole set or fails with a
 * message and changes nothing, and the tests read the outcome back through Get. The data directory
 * also depends on an environment variable, which a scoped guard sets and restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/services/GameConfig.h"
#include "platform/services/WebRequest.h"
#include "support/Sandbox.h"

namespace fs = std::filesystem;

namespace {

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { GameConfig::Reset(); }
    void TearDown() override { GameConfig::Reset(); }
    std::string Write(const std::string& name, const std::string& body) {
        fs::path p = dir_ / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. Binary mode writes NUL and newline bytes exactly as
        // given.
        std::ofstream(p, std::ios::binary) << body;
        return p.string();
    }
    TestTempDir temp_;
    // Must stay below temp_: members are initialised in order of declaration, and this one reads
    // temp_.
    const fs::path dir_ = temp_.dir();
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because a later setenv may change or free the memory that getenv
        // points to.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name has to outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // Empty means the variable was not set, which is different from being set to an empty string:
    // the destructor then removes it.
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(GameConfigTest, DefaultsWithoutAFile) {
    const GameConfig& c = GameConfig::Get();
    EXPECT_EQ(c.termsUrl, "https://popstack.org/terms");
    // Nothing is probed and no house ad shows unless an address is set.
    EXPECT_EQ(c.connectivityProbeUrl, "");
    EXPECT_EQ(c.houseAdsFeedUrl, "");
    // This default is not a fixed text: it is built from the data directory and so follows the
    // environment.
    EXPECT_EQ(c.adSettingsUrl, FileAddress(GameConfig::DataDir() + "/ad_settings.json"));
    EXPECT_TRUE(c.extra.empty());
    EXPECT_EQ(c.String("anything", "fallback"), "fallback");
    EXPECT_EQ(c.Number("anything", 2.5), 2.5);
}

TEST_F(GameConfigTest, ReadsKnownSettingsAndKeepsEveryOtherKey) {
    std::string path = Write("good.json", R"({
        "termsUrl": "https://example.org/terms",
        "adSettingsUrl": "http://127.0.0.1:8080/ads.json",
        "connectivityProbeUrl": "http://127.0.0.1:8080/ping",
        "houseAdsFeedUrl": "http://127.0.0.1:8080/games.json",
        "houseAdsFeedUrlAlt": "https://example.org/games.json",
        "webClockUrl": "http://127.0.0.1:8080/time",
        "adFillRate": 0.75,
        "headless": true,
        "--open-notification": "gift",
        "houseAds": {"feedUrl": "http://127.0.0.1:8080/feed.json"}
    })");
    // Starts non-empty to show that a successful load clears an old message.
    std::string error = "stale";
    ASSERT_TRUE(GameConfig::LoadFile(path, &error)) << error;
    EXPECT_TRUE(error.empty());
    const GameConfig& c = GameConfig::Get();
    EXPECT_EQ(c.termsUrl, "https://example.org/terms");
    EXPECT_EQ(c.adSettingsUrl, "http://127.0.0.1:8080/ads.json");
    EXPECT_EQ(c.connectivityProbeUrl, "http://127.0.0.1:8080/ping");
    EXPECT_EQ(c.houseAdsFeedUrl, "http://127.0.0.1:8080/games.json");
    EXPECT_EQ(c.houseAdsFeedUrlAlt, "https://example.org/games.json");
    // The file has ten keys. Five fill named fields, and the other five (webClockUrl, adFillRate,
    // headless, --open-notification and houseAds) land in extra.
    EXPECT_EQ(c.extra.size(), 5u);
    EXPECT_FALSE(c.extra.contains("termsUrl"));
    EXPECT_EQ(c.String("webClockUrl", ""), "http://127.0.0.1:8080/time");
    EXPECT_EQ(c.String("--open-notification", ""), "gift");
    EXPECT_DOUBLE_EQ(c.Number("adFillRate", 0.0), 0.75);
    EXPECT_EQ(c.extra["houseAds"]["feedUrl"], "http://127.0.0.1:8080/feed.json");
    // A setting of another type than asked for reads as the default.
    EXPECT_EQ(c.String("adFillRate", "def"), "def");
    EXPECT_EQ(c.Number("webClockUrl", -1.0), -1.0);
    // A JSON true is not turned into 1; it counts as another type and gives the default.
    EXPECT_EQ(c.Number("headless", -1.0), -1.0);
}

TEST_F(GameConfigTest, MissingSettingsKeepTheirDefaults) {
    // The error pointer is optional, so a caller that needs no message passes null.
    ASSERT_TRUE(GameConfig::LoadFile(Write("terms.json", R"({"termsUrl": "https://t.example/"})"),
                                     nullptr));
    EXPECT_EQ(GameConfig::Get().termsUrl, "https://t.example/");
    EXPECT_EQ(GameConfig::Get().connectivityProbeUrl, "");
    EXPECT_EQ(GameConfig::Get().adSettingsUrl,
              FileAddress(GameConfig::DataDir() + "/ad_settings.json"));

    // A later file replaces the whole set, not just the keys it names.
    ASSERT_TRUE(GameConfig::LoadFile(Write("empty.json", "{}"), nullptr));
    EXPECT_EQ(GameConfig::Get().termsUrl, "https://popstack.org/terms");
}

TEST_F(GameConfigTest, BadFilesAreRefusedAndLeaveTheSettingsAlone) {
    // Sets one named field and one extra key, so the loop below can see that a refused file
    // touches neither kind.
    ASSERT_TRUE(GameConfig::LoadFile(
        Write("base.json", R"({"termsUrl": "https://base.example/", "extraKey": 1})"), nullptr));
    // The files are written while this array is built, before the first load, so each needs its
    // own name. In trailing.json the object takes 34 characters, which puts the first NUL at
    // column 35. In big.json the value alone is 2 << 20 = 2097152 bytes.
    struct Case {
        std::string path;
        const char* errorFragment;
    } cases[] = {
        {(dir_ / "no-such-file.json").string(), "no such file"},
        {dir_.string(), "not a file"},
        {Write("empty.json", ""), "malformed JSON"},
        {Write("broken.json", "{\"termsUrl\": "), "malformed JSON"},
        {Write("array.json", "[1, 2]"), "JSON object"},
        {Write("string.json", "\"https://x\""), "JSON object"},
        {Write("terms-number.json", R"({"termsUrl": 5})"), "termsUrl must be a string"},
        {Write("ads-null.json", R"({"adSettingsUrl": null})"), "adSettingsUrl must be a string"},
        {Write("probe-object.json", R"({"connectivityProbeUrl": {"a": 1}, "termsUrl": "x"})"),
         "connectivityProbeUrl must be a string"},
        {Write("feed-list.json", R"({"houseAdsFeedUrl": ["http://a"]})"),
         "houseAdsFeedUrl must be a string"},
        {Write("big.json", "{\"a\":\"" + std::string(2 << 20, 'x') + "\"}"), "too large"},
        // Bytes after the document once went unread behind a NUL.
        {Write("trailing.json",
               "{\"termsUrl\": \"https://t.example/\"}" + std::string(2, '\0') + "garbage"),
         "malformed JSON: a NUL byte at line 1, column 35"},
        {Write("trailing-text.json", "{}\n{\"termsUrl\": \"https://t.example/\"}"),
         "malformed JSON: parse error at line 2, column 1"},
        // An address cut at a NUL would fetch another address than the file shows.
        {Write("nul-terms.json", R"({"termsUrl": "https://a.example/\u0000.evil.example"})"),
         "termsUrl holds a NUL character"},
        {Write("nul-clock.json", R"({"webClockUrls": ["https://time.example/\u0000x"]})"),
         "webClockUrls holds a NUL character"},
        {Write("nul-key.json", R"({"a\u0000b": 1})"), "the settings (a key) holds a NUL"},
        {Write("newline-probe.json", R"({"connectivityProbeUrl": "https://p.example/\r\nX: y"})"),
         "connectivityProbeUrl must not hold control characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(GameConfig::LoadFile(c.path, &error));
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        // The message must name the file as well as the reason.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        // The probe-object case also holds a valid termsUrl of "x". A loader that applied keys one
        // by one before checking them all would leave that value here.
        EXPECT_EQ(GameConfig::Get().termsUrl, "https://base.example/");
        EXPECT_EQ(GameConfig::Get().Number("extraKey", 0), 1.0);
    }
}

TEST_F(GameConfigTest, DataDirectory) {
    {
        ScopedEnv env("POPSTACK_DATA_DIR", "/opt/popstack/data/");
        // The trailing slash is dropped, so joining with "/ad_settings.json" does not give a
        // double slash.
        EXPECT_EQ(GameConfig::DataDir(), "/opt/popstack/data");
        // The reset in SetUp ran before the variable was changed; this one makes the defaults
        // again with the new value in place.
        GameConfig::Reset();
        // Two slashes belong to the scheme and the third begins the absolute path.
        EXPECT_EQ(GameConfig::Get().adSettingsUrl, "file:///opt/popstack/data/ad_settings.json");
    }
    {
        ScopedEnv env("POPSTACK_DATA_DIR", nullptr);
        std::string dir = GameConfig::DataDir();
        EXPECT_TRUE(fs::is_directory(dir)) << dir;
        // This also shows that the path has no trailing slash, since filename() would then be
        // empty.
        EXPECT_EQ(fs::path(dir).filename(), "data");
    }
}
