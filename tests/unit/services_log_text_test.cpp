#include <gtest/gtest.h>

#include <string>

#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/Utf8.h"

namespace {

TEST(QuotedTest, EscapesWhatWouldBreakOrHideALogLine) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"", R"("")"},
        {"plain words", R"("plain words")"},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        // A line break would forge a line of its own.
        {"2026-12-23\n[error] forged", R"("2026-12-23\n[error] forged")"},
        {"a\r\tb\x01\x1b[31m\x7f", R"("a\r\tb\x01\x1b[31m\x7f")"},
        {std::string("nul\0byte", 8), R"("nul\x00byte")"},
        // Stray bytes, an overlong form and a surrogate are not UTF-8.
        {"caf\xe9 \xc0\xaf \xed\xa0\x80", R"("caf\xe9 \xc0\xaf \xed\xa0\x80")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb0",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb0\""},
        // Marks that are not seen, or that turn the rest of the line round.
        {"abc\xe2\x80\xae"
         "def\xe2\x80\x8b\xc2\x85\xef\xbb\xbf",
         R"("abc\u{202e}def\u{200b}\u{0085}\u{feff}")"},
    };
    for (const auto& c : cases) {
        const std::string shown = Quoted(c.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(IsValidUtf8(shown)) << shown;
        EXPECT_EQ(shown.find('\n'), std::string::npos);
    }
}

TEST(QuotedTest, LongTextIsCutAtACharacterAndSaysHowLongItWas) {
    const struct {
        std::string text;
        size_t max;
        std::string shown;
    } cases[] = {
        {std::string(300, 'a'), 300, "\"" + std::string(300, 'a') + "\""},
        {std::string(301, 'a'), 300, "\"" + std::string(300, 'a') + "\"\u2026 (301 bytes)"},
        // Three bytes of the euro sign would pass the cap: it is left out whole.
        {"ab\xe2\x82\xac", 4, "\"ab\"\u2026 (5 bytes)"},
        {"a\nb", 2, "\"a\\n\"\u2026 (3 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.text, c.max), c.shown);
    EXPECT_LT(Quoted(std::string(400000, '\n')).size(), 700u);
}

TEST(WithoutCredentialsTest, HidesUserNamesAndPasswordsOnly) {
    const struct {
        std::string url, shown;
    } cases[] = {
        {"https://user:password@clock.example/now", "https://***@clock.example/now"},
        {"http://user@host", "http://***@host"},
        {"http://a@b@host:81", "http://***@host:81"},
        {"https://host/a@b?c=d@e#f@g", "https://host/a@b?c=d@e#f@g"},
        {"https://host?x@y", "https://host?x@y"},
        {"no scheme user:pw@host", "no scheme user:pw@host"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutCredentials(c.url), c.shown) << c.url;
}

}  // namespace
