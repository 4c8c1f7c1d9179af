/*
 * Checks the ad settings in three steps: reading the JSON text into a parseJSON_AdManager record,
 * choosing the frequency for a given version, and applying a file through AdFileDownloader. The
 * first two are tested as plain functions without game objects. Most of the downloader tests hand
 * text straight to Processjson; the last one loads the shipped file by its address. Text that is
 * refused throws std::runtime_error and must leave the settings already applied as they were.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "ads/Frequency.h"
#include "ads/parseJSON_AdManager.h"
#include "ads_fixture.h"

using CoustomAdsScriptsByKZ::FrequencyFor;
using CoustomAdsScriptsByKZ::parseJSON_AdManager;
using CoustomAdsScriptsByKZ::VersionNumber;

TEST(AdSettingsFileTest, ReadsTheFiveFieldsAndZeroForMissingOnes) {
    parseJSON_AdManager s = parseJSON_AdManager::FromJson(
        R"({"frequency": 3, "reviewAdfrequency": 0, "isInReview": 1, "reviewVersion": 1.5,
            "isChartBoostFirst": 1, "somethingElse": "ignored"})");
    EXPECT_EQ(s.frequency, 3);
    EXPECT_EQ(s.reviewAdfrequency, 0);
    EXPECT_EQ(s.isInReview, 1);
    EXPECT_FLOAT_EQ(s.reviewVersion, 1.5f);
    EXPECT_EQ(s.isChartBoostFirst, 1);

    // An object without fields is a valid file, whereas an empty text is refused, as the next test
    // shows.
    parseJSON_AdManager empty = parseJSON_AdManager::FromJson("{}");
    EXPECT_EQ(empty.frequency, 0);
    EXPECT_EQ(empty.isInReview, 0);
    EXPECT_EQ(empty.reviewVersion, 0.0f);
    EXPECT_EQ(empty.isChartBoostFirst, 0);

    // reviewVersion takes a whole JSON number as well as a fraction, so 2 reads as 2.0f. The
    // reverse does not hold: frequency refuses 2.5.
    EXPECT_FLOAT_EQ(parseJSON_AdManager::FromJson(R"({"reviewVersion": 2})").reviewVersion, 2.0f);
}

TEST(AdSettingsFileTest, RejectsWhatIsNotASettingsFile) {
    // 4294967296 is 2^32 and would wrap to 0 if it were cut down to 32 bits, so it must be refused
    // before narrowing; 1e300 does not fit a float. Columns count from 1: the object {"frequency":
    // 1} takes 16 characters, which puts the NUL at column 17, while in the last row a space takes
    // 17 and the second object starts at 18.
    struct Case {
        std::string text;
        // A part of the thrown message. An empty one is found in any text, so those rows check
        // just that the text is refused.
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"   \n", "empty"},
        {"{\"frequency\": 3", ""},
        {"frequency=3", ""},
        {"[1, 2, 3]", "not a JSON object"},
        {"3", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"({"frequency": "3"})", "frequency must be an integer"},
        {R"({"frequency": 2.5})", "frequency must be an integer"},
        {R"({"frequency": null})", "frequency must be an integer"},
        {R"({"isInReview": true})", "isInReview must be an integer"},
        {R"({"isChartBoostFirst": [1]})", "isChartBoostFirst must be an integer"},
        {R"({"reviewAdfrequency": {}})", "reviewAdfrequency must be an integer"},
        {R"({"reviewVersion": "1.5"})", "reviewVersion must be a number"},
        {R"({"frequency": 4294967296})", "out of range"},
        {R"({"frequency": -4294967296})", "out of range"},
        {R"({"reviewVersion": 1e300})", "out of range"},
        {"{\"frequency\": 1, \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}", "too large"},
        {std::string(100, '[') + std::string(100, ']'), "nesting"},
        // A settings body with bytes after its JSON once read as the JSON alone.
        {"{\"frequency\": 1}" + std::string(2, '\0') + "garbage",
         "a NUL byte at line 1, column 17"},
        {"{\"frequency\": 1} {\"frequency\": 9}", "parse error at line 1, column 18"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that the 70 KB row does not flood the output.
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            parseJSON_AdManager::FromJson(c.text);
            // Reached when FromJson returns without throwing. An exception that is not a
            // std::runtime_error is not caught here and fails the test, so the type is checked
            // too.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST(AdSettingsFrequencyTest, ReviewVersionRule) {
    // The ordinary frequency is 3 and the review one 0, so the result tells which was picked.
    auto settings = [](int isInReview, float reviewVersion) {
        parseJSON_AdManager s;
        s.frequency = 3;
        s.reviewAdfrequency = 0;
        s.isInReview = isInReview;
        s.reviewVersion = reviewVersion;
        return s;
    };
    // The review frequency applies when isInReview is exactly 1, not 2 or -1, and the version
    // equals reviewVersion as a float. "1.50" therefore matches 1.5, and "1.1" matches 1.1f
    // although neither is exact. A text that is not wholly a number, such as "1.5.1" or " 1.5",
    // matches nothing; "beta" against 0.0 shows that an unreadable version is not taken as 0.
    struct Case {
        int isInReview;
        float reviewVersion;
        const char* version;
        int expected;
    } cases[] = {
        {1, 1.5f, "1.5", 0}, {1, 1.5f, "1.6", 3},  {1, 1.5f, "1.50", 0}, {1, 1.1f, "1.1", 0},
        {0, 1.5f, "1.5", 3}, {2, 1.5f, "1.5", 3},  {-1, 1.5f, "1.5", 3}, {1, 1.5f, "1.5.1", 3},
        {1, 1.5f, "", 3},    {1, 0.0f, "beta", 3}, {1, 1.5f, " 1.5", 3}, {1, 2.0f, "2", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrequencyFor(settings(c.isInReview, c.reviewVersion), 3, c.version), c.expected)
            << c.isInReview << " " << c.reviewVersion << " '" << c.version << "'";
    }
    EXPECT_EQ(VersionNumber("1.0"), std::optional<float>(1.0f));
    // The result is empty and not the readable start 1.2, so a three-part version cannot pass for
    // a two-part one.
    EXPECT_EQ(VersionNumber("1.2.3"), std::nullopt);
}

class AdFileDownloaderTest : public AdsFixture {};

TEST_F(AdFileDownloaderTest, ProcessjsonAppliesTheFileAndSetsTheNetworkOrder) {
    AdManager* m = MakeAdManager();
    CoustomAdsScriptsByKZ::AdFileDownloader* fd = m->fd;
    // Making the manager leaves checkFreq false, so the true below comes from Processjson.
    EXPECT_FALSE(fd->checkFreq);
    fd->Processjson(R"({"frequency": 4, "isChartBoostFirst": 0})");
    EXPECT_TRUE(fd->checkFreq);
    EXPECT_EQ(fd->freq, 4);
    EXPECT_EQ(fd->Frequency(), 4);
    EXPECT_EQ(m->priority, (std::array<Sequence, 2>{Sequence::Unity, Sequence::ChartBoost}));

    // A later file replaces the record whole.
    fd->Processjson(R"({"frequency": 2, "isInReview": 1, "reviewVersion": 9.5,
                        "isChartBoostFirst": 1})");
    EXPECT_EQ(fd->freq, 2);
    EXPECT_EQ(fd->JsonData.isInReview, 1);
    EXPECT_EQ(m->priority, (std::array<Sequence, 2>{Sequence::ChartBoost, Sequence::Unity}));

    // A bad one changes nothing.
    EXPECT_THROW(fd->Processjson(R"({"frequency": "7"})"), std::runtime_error);
    // The text must be checked in full before anything is stored. Had the record been replaced
    // first, isInReview would read 0 here, since the bad text does not name it.
    EXPECT_EQ(fd->freq, 2);
    EXPECT_EQ(fd->JsonData.isInReview, 1);
    EXPECT_FLOAT_EQ(fd->JsonData.reviewVersion, 9.5f);
}

TEST_F(AdFileDownloaderTest, TheRunningVersionUnderReviewGetsTheReviewFrequency) {
    // This build's version is 1.0.
    AdManager* m = MakeAdManager();
    // Against version 1.0 the first file is under review and matches, giving 7. The second names
    // 1.5 and gives 3. The third matches but leaves isInReview out, which reads as 0, so it gives
    // 3 again.
    m->fd->Processjson(R"({"frequency": 3, "reviewAdfrequency": 7, "isInReview": 1,
                           "reviewVersion": 1.0})");
    EXPECT_EQ(m->fd->Frequency(), 7);
    m->fd->Processjson(R"({"frequency": 3, "reviewAdfrequency": 7, "isInReview": 1,
                           "reviewVersion": 1.5})");
    EXPECT_EQ(m->fd->Frequency(), 3);
    m->fd->Processjson(R"({"frequency": 3, "reviewAdfrequency": 7, "reviewVersion": 1.0})");
    EXPECT_EQ(m->fd->Frequency(), 3);
}

TEST_F(AdFileDownloaderTest, WithoutAnAdManagerTheSettingsStillApply) {
    GameObject* o = GameObject::Create("Settings only");
    auto* fd = o->AddComponent<CoustomAdsScriptsByKZ::AdFileDownloader>();
    fd->Processjson(R"({"frequency": 5})");
    EXPECT_TRUE(fd->checkFreq);
    EXPECT_EQ(fd->Frequency(), 5);
    // A missing manager is logged and not thrown: the network order has nowhere to go, but the
    // frequency applies all the same.
    EXPECT_TRUE(log.Contains("no AdManager on 'Settings only'"));
}

TEST_F(AdFileDownloaderTest, TheShippedSettingsFileWorksOffline) {
    GameConfig::Get().adSettingsUrl = FileAddress(GameConfig::DataDir() + "/ad_settings.json");
    AdManager* m = MakeAdManager();
    // checkFreq turns true once a file has been accepted, so a read that fails ends at this
    // assertion.
    ASSERT_TRUE(FramesUntil([&] { return m->fd->checkFreq; }));
    EXPECT_GT(m->fd->Frequency(), 0);
}
