#include <cstdio>
#include <fstream>
#include <string>

#include "e2e/E2E.h"

// What a player, a maintainer or a damaged file may hand the real game: numbers at the edges
// of a script, a screenshot that cannot be written, settings with stray bytes. Each one is
// refused with a clear message and a failing exit status, never carried out half-way.
class HostileInputTest : public E2ETest {
protected:
    bool ErrSays(const RunResult& r, const std::string& what) {
        return r.err.find(what) != std::string::npos;
    }
};

TEST_F(HostileInputTest, ScriptNumbersBeyondTheirBoundsAreRefusedBeforeAnythingRuns) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"wait 1e308", "wait needs a number of seconds from 0 to 86400"},
        {"wait 1000000", "wait needs a number of seconds from 0 to 86400"},
        {"clock +1e308", "clock +SECONDS needs a number of seconds from 0 to 3155695200"},
        {"clock +9.3e18", "clock +SECONDS needs a number of seconds from 0 to 3155695200"},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript(std::string("wait 0.1\n") + c.line + "\n");
        EXPECT_EQ(r.status, 2) << c.line << ": " << r.err;
        EXPECT_TRUE(ErrSays(r, "line 2: ")) << c.line << ": " << r.err;
        EXPECT_TRUE(ErrSays(r, c.message)) << c.line << ": " << r.err;
    }
}

TEST_F(HostileInputTest, TheWallClockStopsAtTheEndOfTheCalendar) {
    RunResult r = RunScript(
        "clock 9999-12-31T23:00:00\n"
        "clock +3600\n"
        "wait 0.1\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(ErrSays(r,
                        "line 2: clock +3600: the wall clock cannot go past the end of year "
                        "9999"))
        << r.err;
}

// A screenshot or dump that cannot be written fails its line (a device that takes no bytes,
// a directory that is not there), while one that can is a real PNG.
TEST_F(HostileInputTest, APictureOrDumpThatCannotBeWrittenFailsTheScript) {
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        // A device is never written to, /dev/full included: only regular files are.
        {"screenshot /dev/full",
         "screenshot failed: Screenshot /dev/full: it is not a regular file"},
        {"screenshot " + dataDir + "/missing/shot.png", "No such file or directory"},
        {"dump /dev/full", "cannot write /dev/full: it is not a regular file"},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript("wait 0.1\n" + c.line + "\n");
        EXPECT_EQ(r.status, 1) << c.line << ": " << r.err;
        EXPECT_TRUE(ErrSays(r, "line 2: " + c.line + ": ")) << r.err;
        EXPECT_TRUE(ErrSays(r, c.message)) << c.line << ": " << r.err;
    }
    RunResult good = RunScript("wait 0.1\nscreenshot shot.png\n");
    EXPECT_EQ(good.status, 0) << good.err;
    std::ifstream png(dataDir + "/shot.png", std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
}  // namespace

// Settings may point a downloader at any local file; when that file is not what was expected,
// the log says where reading it failed and repeats none of it.
TEST_F(HostileInputTest, ALocalFileThatIsNotJsonIsNeverQuotedInTheLog) {
    const std::string secret = dataDir + "/secret.txt";
    std::ofstream(secret) << "user=alice\npassword=hunter2\n";
    const std::string clock = dataDir + "/clock.json";
    std::ofstream(clock) << R"({"datetime": "hunter2"})";
    settings["adSettingsUrl"] = "file://" + secret;
    settings["webClockUrls"] = {"file://" + secret, "file://" + clock};
    RunResult r = RunScript(ToMenu() + "wait 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = Slurp(dataDir + "/popstack.log");
    EXPECT_NE(log.find("ad settings: parse error at line 1, column 1 (byte 1): syntax error"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("the time in the answer (7 characters) is not laid out"), std::string::npos)
        << log;
    for (const char* word : {"hunter", "alice", "password", "user="}) {
        EXPECT_EQ(log.find(word), std::string::npos) << word << " in\n" << log;
        EXPECT_EQ(r.err.find(word), std::string::npos) << word << " in\n" << r.err;
    }
}

TEST_F(HostileInputTest, SettingsWithANulOrBytesAfterTheJsonAreRefused) {
    const struct {
        std::string body;
        std::string message;
    } cases[] = {
        {R"({"termsUrl": "https://a.example/\u0000.evil.example"})",
         "termsUrl holds a NUL character"},
        {R"({"adSettingsUrl": "http://127.0.0.1:9/\u0000"})", "adSettingsUrl holds a NUL"},
        {"{}" + std::string(2, '\0') + "garbage", "malformed JSON: a NUL byte at line 1, column 3"},
    };
    for (const auto& c : cases) {
        const std::string path = dataDir + "/odd.json";
        std::ofstream(path, std::ios::binary) << c.body;
        RunResult r = RunScript("wait 0.1\n", "--config '" + path + "'");
        EXPECT_EQ(r.status, 2) << c.message << ": " << r.err;
        EXPECT_TRUE(ErrSays(r, c.message)) << r.err;
    }
}

// The terms address is a setting: one that a browser would read differently from the game is
// refused when the player asks for the terms, and the log spells out what it held.
TEST_F(HostileInputTest, TheTermsButtonRefusesAnAddressABrowserWouldReadOtherwise) {
    const struct {
        std::string url;
        std::string logged;
    } cases[] = {
        {"https://a.b\\@evil.example/",
         "Refused to open \"https://***@evil.example/\": the address holds a backslash"},
        {"https://terms.example/\xe2\x80\xae"
         "fdp.exe",
         "Refused to open \"https://terms.example/\\u{202e}fdp.exe\": the address holds an "
         "invisible character (U+202E)"},
        {"https://user:pass@terms.example/", "a user name or password in the address"},
        {"https://terms.example:0/", "a port outside 1..65535"},
        {"javascript:alert(1)", "malformed address"},
    };
    for (const auto& c : cases) {
        settings["termsUrl"] = c.url;
        RunResult r = RunScript("wait 5.1\nclick Canvas/Panel/Terms\nwait 0.1\n");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string log = Slurp(dataDir + "/popstack.log");
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.url << "\n" << log;
        EXPECT_EQ(log.find("Opening "), std::string::npos) << log;
        std::remove((dataDir + "/popstack.log").c_str());
    }
}
