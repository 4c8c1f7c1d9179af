#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/services/Application.h"
#include "platform/services/Log.h"

namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::EchoToStderr(false);
        Application::SetUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return openerResult_;
        });
    }
    void TearDown() override {
        Application::SetUrlOpener(nullptr);
        Debug::EchoToStderr(true);
    }
    std::vector<std::string> opened_;
    bool openerResult_ = true;
    LogCapture log_;
};

TEST_F(OpenUrlTest, WebAddressGoesToTheOpener) {
    const std::string url = "https://example.org/a?b=c&d=$(touch%20x);e='f'|g";
    EXPECT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(opened_, std::vector<std::string>{url});
    EXPECT_EQ(log_.Errors(), 0);
}

TEST_F(OpenUrlTest, OpenerResultIsReturned) {
    openerResult_ = false;
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(OpenUrlTest, OtherAddressesAreRefusedWithAnError) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "https://"}) {
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(log_.Errors(), 4);
}

// The browser is given the address as the game read it, rebuilt from its parts; a refused
// one shows in the log with its invisible characters spelled out.
TEST_F(OpenUrlTest, TheBrowserGetsTheRebuiltAddressAndTheLogNoInvisibleMarks) {
    EXPECT_TRUE(Application::OpenURL("HTTPS://Example.org/a/../b\xc3\xa4"));
    EXPECT_EQ(opened_, std::vector<std::string>{"https://Example.org/b%c3%a4"});
    EXPECT_FALSE(Application::OpenURL("https://example.org/\xe2\x80\xaegpj.exe"));
    EXPECT_FALSE(Application::OpenURL("https://a.b\\@evil.example/"));
    EXPECT_FALSE(Application::OpenURL("https://player:hunter2@terms.example/\n[error] forged"));
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(
        log_.Contains("Refused to open \"https://example.org/\\u{202e}gpj.exe\": the "
                      "address holds an invisible character (U+202E)"));
    EXPECT_TRUE(
        log_.Contains("Refused to open \"https://***@evil.example/\": the address "
                      "holds a backslash"));
    EXPECT_TRUE(log_.Contains("Refused to open \"https://***@terms.example/\\n[error] forged\""));
    for (const auto& line : log_.Lines()) {
        EXPECT_EQ(line.text.find("\xe2"), std::string::npos);
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos);
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
}

class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ApplicationTest, DataPathFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/popstack"},
        {std::nullopt, "/home/player/.local/share/popstack"},
        {"", "/home/player/.local/share/popstack"},
    };
    EnvVar home("HOME", "/home/player");
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        Application::persistentDataPath("");  // back to the default
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
    }
    Application::persistentDataPath("/data/chosen");
    EXPECT_EQ(Application::persistentDataPath(), "/data/chosen");
    Application::persistentDataPath("");
}

TEST(ApplicationTest, Identity) {
    EXPECT_EQ(Application::identifier(), "org.popstack.game");
    EXPECT_EQ(Application::productName(), "PopStack");
    EXPECT_EQ(Application::version(), "1.0");
    Application::identifier("org.popstack.test");
    EXPECT_EQ(Application::identifier(), "org.popstack.test");
    Application::identifier("org.popstack.game");
}

}  // namespace
