#include <gtest/gtest.h>

#include <string>

#include "platform/services/WebAddress.h"

// What may be handed to a browser: the address is parsed and rebuilt, and anything that a
// browser and the game could read differently, or that hides what it is, is refused.
namespace {

struct Case {
    std::string url;
    std::string result;  // the rebuilt address, or a part of why it is refused
    bool ok;
};

Case Opens(std::string url, std::string rebuilt = "") {
    if (rebuilt.empty()) rebuilt = url;
    return {std::move(url), std::move(rebuilt), true};
}
Case Refused(std::string url, std::string why) {
    return {std::move(url), std::move(why), false};
}

TEST(BrowserAddressTest, WebAddressesAreRebuiltAndEverythingElseRefused) {
    const Case cases[] = {
        Opens("http://example.org", "http://example.org/"),
        Opens("https://example.org/path?q=1#top"),
        Opens("HTTPS://Example.org", "https://Example.org/"),
        Opens("hTtP://localhost:8080/", "http://localhost:8080/"),
        Opens("http://[::1]:8080/x"),
        Opens("https://play.example/store/apps/details?id=org.popstack.game"),
        Opens("https://example.org/a?b=c&d=$(touch%20x);e='f'|g"),
        Opens("https://example.org/a/../../b", "https://example.org/b"),
        Opens("https://example.org:65535/"),
        Opens("https://example.org:1/"),
        // Text outside ASCII reaches the browser percent-encoded.
        Opens("https://example.org/caf\xc3\xa9", "https://example.org/caf%c3%a9"),
        // A host written with percent signs is the host it decodes to.
        Opens("https://%65vil.example/", "https://evil.example/"),

        Refused("", "empty"),
        Refused("example.org", "malformed address"),
        Refused("ftp://example.org", "only http and https"),
        Refused("file:///etc/passwd", "only http and https"),
        Refused("javascript:alert(1)", "malformed address"),
        Refused("mailto:someone@example.org", "malformed address"),
        Refused("market://details?id=org.popstack.game", "only http and https"),
        Refused("https:/example.org", "malformed"),
        Refused("https://", "malformed"),
        Refused("https:///path", "malformed"),
        Refused("https://:443/", "malformed"),
        Refused("http://[]/", "malformed"),
        // A browser reads the backslash as a slash and goes to a.b; other readers take
        // "a.b\" for a user name and go to evil.example.
        Refused("https://a.b\\@evil.example/", "a backslash"),
        Refused("https://example.org\\evil.example/", "a backslash"),
        Refused("https://user@host.example/", "a user name or password"),
        Refused("https://user:pass@host.example/", "a user name or password"),
        Refused("https://:pass@host.example/", "a user name or password"),
        Refused("https://user@/", "a user name or password"),
        Refused("https://example.org:0/", "a port outside 1..65535"),
        Refused("https://example.org:65536/", "Port number"),
        Refused("https://example.org:99999999999999999999/", "Port number"),
        Refused("https://example.org:-1/", "malformed"),
        Refused("https://example.org:8a/", "malformed"),
        Refused("https://" + std::string(100 * 1024, 'a') + ".example/", "over 8192 bytes"),
        Refused("https://" + std::string(254, 'a') + "/", "a host name over 253 bytes"),
        Refused("https://example.org/" + std::string(9000, 'a'), "over 8192 bytes"),
        Refused("http://exa mple.org", "an invisible character (U+0020)"),
        Refused("http://example.org/a b", "(U+0020)"),
        Refused(" http://example.org", "(U+0020)"),
        Refused("-http://example.org", "only http and https"),
        Refused("http://example.org/\n", "(U+000A)"),
        Refused("http://example.org/\r\nX: y", "(U+000D)"),
        Refused("http://example.org/\x7f", "(U+007F)"),
        Refused(std::string("http://example.org/\0x", 21), "(U+0000)"),
        Refused("https://example.org/\xc2\x85", "(U+0085)"),
        Refused("https://example.org/\xe2\x80\xaegpj.exe", "(U+202E)"),
        Refused("https://ex\xe2\x80\x8b"
                "ample.org/",
                "(U+200B)"),
        Refused("https://example.org/\xef\xbb\xbf", "(U+FEFF)"),
        Refused("https://example.org/\xe2\x81\xa6", "(U+2066)"),
        Refused("https://example.org/\xf3\xa0\x80\x81", "(U+E0001)"),
        Refused("https://example.org/\xff", "not UTF-8"),
        Refused("https://example.org/\xc0\xaf", "not UTF-8"),
        Refused("https://example.org/\xed\xa0\x80", "not UTF-8"),
        Refused("https://example.org/\xe2\x80", "not UTF-8"),
        // Percent-encoded marks in the host are decoded before the host is used.
        Refused("https://ex%e2%80%aeample.org/", "the host holds an invisible character (U+202E)"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 80));
        std::string why = "stale";
        std::optional<std::string> rebuilt = BrowserAddress(c.url, &why);
        if (c.ok) {
            EXPECT_EQ(rebuilt, std::optional<std::string>(c.result)) << why;
            EXPECT_EQ(why, "");
        } else {
            EXPECT_EQ(rebuilt, std::nullopt) << *rebuilt;
            EXPECT_NE(why.find(c.result), std::string::npos) << why;
        }
    }
}

// What a configured or downloaded address may show of itself in the log: no credentials,
// nothing that breaks or turns the line, and only a few hundred bytes of it.
TEST(AddressForLogTest, HidesCredentialsAndIsQuotedAndShort) {
    const struct {
        std::string url, shown;
    } cases[] = {
        {"https://example.org/a?b=1", "\"https://example.org/a?b=1\""},
        {"https://user:secret@example.org/x", "\"https://***@example.org/x\""},
        {"http://secret@example.org", "\"http://***@example.org\""},
        {"HTTPS://a:b@c:d@host:8080/p@q", "\"HTTPS://***@host:8080/p@q\""},
        {"http://host/path?u=a@b", "\"http://host/path?u=a@b\""},
        {"https://x/\xe2\x80\xae\n\\", "\"https://x/\\u{202e}\\n\\\\\""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressForLog(c.url), c.shown) << c.url;
    const std::string shown = AddressForLog("https://" + std::string(400000, 'a'));
    EXPECT_LT(shown.size(), 400u);
    EXPECT_NE(shown.find("(400008 bytes)"), std::string::npos) << shown;
}

}  // namespace
