#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdFileDownloader.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebRequest.h"
#include "rewards/CloudClock.h"
#include "support/Sandbox.h"

// Every downloader of the game against servers that misbehave on purpose: redirects to local
// files and to other schemes, bodies past the caps (announced or streamed), answers that
// trickle in slower than the timeout, headers without end. Each downloader is asked with the
// options it really uses, so a cap or a timeout loosened in one place shows here. The openers
// (what hands an address to a browser) get the addresses a browser must never see.
namespace {

using namespace std::chrono_literals;

// A loopback server of bad answers. Bodies are sized from the cap the request announces in
// its path ("/over/65536" sends one byte more than 65536), so one server serves every
// downloader.
class HostileServer {
public:
    explicit HostileServer(std::string secretAddress) : secret_(std::move(secretAddress)) {
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        auto redirect = [this](const char* path, std::function<std::string()> to) {
            server_.Get(path, [to](const httplib::Request&, httplib::Response& res) {
                res.set_redirect(to());
            });
        };
        redirect("/to-file", [this] { return secret_; });
        redirect("/to-file-later", [] { return std::string("/to-file"); });
        redirect("/to-ftp", [] { return std::string("ftp://127.0.0.1/secret"); });
        redirect("/to-gopher", [] { return std::string("gopher://127.0.0.1/"); });
        redirect("/to-dict", [] { return std::string("dict://127.0.0.1/d:x"); });
        redirect("/to-scp", [] { return std::string("scp://127.0.0.1/etc/passwd"); });
        redirect("/loop", [] { return std::string("/loop"); });
        server_.Get(R"(/over/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]) + 1, 'o'), "text/plain");
        });
        server_.Get(R"(/exactly/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'e'), "text/plain");
        });
        // No length up front: only the running count can stop it.
        server_.Get(R"(/streamed/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]) + 1;
            res.set_chunked_content_provider(
                "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    std::string chunk(std::min<size_t>(8192, total - offset), 's');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        // A byte every 50 ms for up to 5 s: alive, but slower than any timeout below.
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= 100 || stopping_) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(50ms);
                                                 return sink.write("t", 1);
                                             });
        });
        // Says nothing at all until the client has given up (1 s).
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 100 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        // Headers past what any client should keep.
        server_.Get("/endless-headers", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 100; ++i)
                res.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~HostileServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::string secret_;
    httplib::Server server_;
    std::atomic<bool> stopping_{false};
    int port_ = -1;
    std::thread thread_;
};

// A downloader of the game: the options it asks with, and whether its body is a picture.
struct Downloader {
    std::string name;
    WebRequestOptions options;
    bool picture = false;
};

std::vector<Downloader> GameDownloaders() {
    WebRequestOptions clock;
    clock.connectTimeoutMs = CloudClockBuilder::connectTimeoutMs;
    clock.totalTimeoutMs = CloudClockBuilder::totalTimeoutMs;
    clock.maxBytes = CloudClockBuilder::maxAnswerBytes;
    WebRequestOptions feed;
    feed.fromDownloadedData = true;
    WebRequestOptions picture = feed;
    picture.maxBytes = kWebPictureMaxBytes;
    return {
        {"remote ad settings", CoustomAdsScriptsByKZ::AdFileDownloader().requestOptions},
        {"web clock", clock},
        {"connectivity probe", WebRequestOptions{}},
        {"feed address from downloaded data", feed},
        {"picture from downloaded data", picture, true},
    };
}

class HostileServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::EchoToStderr(false);
        WebClient::lockstep(true);
        WebFailureLog::ResetForTests();
    }
    void TearDown() override {
        WebClient::Shutdown();
        WebClient::lockstep(false);
        Debug::EchoToStderr(true);
    }
    std::shared_ptr<WebRequest> Fetch(const Downloader& d, const std::string& url,
                                      WebRequestOptions o) {
        auto r = d.picture ? WebClient::GetPicture(url, o) : WebClient::Get(url, o);
        WebClient::Poll();  // lockstep: waits for it, bounded by its own timeouts
        return r;
    }
    TestTempDir dir_;
    const std::string secretPath_ = dir_.path("secret.txt");
};

struct Hostile {
    std::string what;
    std::string path;  // on the hostile server; "{cap}" is the downloader's cap
    WebResult result;
    std::string error;          // a part of the error
    bool shortTimeout = false;  // the slow cases run with a 400 ms total timeout
};

TEST_F(HostileServerTest, EveryDownloaderRefusesWhatAHostileServerSends) {
    std::ofstream(secretPath_) << "the player's secret";
    HostileServer server(FileAddress(secretPath_));
    const Hostile cases[] = {
        {"a redirect to a local file", "/to-file", WebResult::ConnectionError, "file"},
        {"a redirect to a redirect to a local file", "/to-file-later", WebResult::ConnectionError,
         "file"},
        {"a redirect to ftp", "/to-ftp", WebResult::ConnectionError, "ftp"},
        {"a redirect to gopher", "/to-gopher", WebResult::ConnectionError, "gopher"},
        {"a redirect to dict", "/to-dict", WebResult::ConnectionError, "dict"},
        {"a redirect to scp", "/to-scp", WebResult::ConnectionError, "scp"},
        {"a redirect loop", "/loop", WebResult::ConnectionError, "redirect"},
        {"a body one byte over the cap, announced", "/over/{cap}", WebResult::DataProcessingError,
         "too large"},
        {"a body one byte over the cap, streamed", "/streamed/{cap}",
         WebResult::DataProcessingError, "too large"},
        {"a body exactly at the cap", "/exactly/{cap}", WebResult::Success, ""},
        {"an answer trickling in past the timeout", "/trickle", WebResult::ConnectionError,
         "imeout", true},
        {"a server that never answers", "/silent", WebResult::ConnectionError, "imeout", true},
        {"headers without end", "/endless-headers", WebResult::DataProcessingError,
         "too large: headers are over 65536 bytes"},
    };
    for (const Downloader& d : GameDownloaders()) {
        for (const Hostile& c : cases) {
            SCOPED_TRACE(d.name + ": " + c.what);
            WebRequestOptions o = d.options;
            const size_t cap =
                o.maxBytes ? o.maxBytes : (d.picture ? kWebPictureMaxBytes : kWebTextMaxBytes);
            if (c.shortTimeout) o.totalTimeoutMs = 400;
            std::string path = c.path;
            if (auto at = path.find("{cap}"); at != std::string::npos)
                path.replace(at, 5, std::to_string(cap));
            const auto started = std::chrono::steady_clock::now();
            auto r = Fetch(d, server.Url(path), o);
            const auto took = std::chrono::steady_clock::now() - started;
            ASSERT_TRUE(r->isDone());
            EXPECT_EQ(r->result(), c.result) << ToString(r->result()) << ": " << r->error();
            EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
            if (c.result != WebResult::Success) {
                EXPECT_TRUE(r->text().empty()) << r->text().size() << " bytes kept";
            } else {
                EXPECT_EQ(r->text().size(), cap);
            }
            EXPECT_EQ(r->text().find("secret"), std::string::npos);
            // Cut off at the timeout, not when the server would have finished.
            if (c.shortTimeout) {
                EXPECT_LT(took, 2s);
            }
        }
    }
    EXPECT_EQ(WebClient::InFlight(), 0);
}

// Addresses a downloader is handed (from settings or a downloaded feed) that must not go
// out at all.
TEST_F(HostileServerTest, EveryDownloaderRefusesHostileAddressesBeforeAnythingGoesOut) {
    std::ofstream(secretPath_) << "the player's secret";
    struct Address {
        std::string url;
        bool refusedForSettingsToo;  // false: only an address from downloaded data is refused
    };
    const Address addresses[] = {
        {"ftp://127.0.0.1/secret", true},
        {"gopher://127.0.0.1/", true},
        {"dict://127.0.0.1/d:x", true},
        {"ldap://127.0.0.1/", true},
        {"telnet://127.0.0.1/", true},
        {"smb://127.0.0.1/share", true},
        {"javascript:alert(1)", true},
        {"data:text/plain,hello", true},
        {std::string("http://127.0.0.1/\0/evil", 23), true},
        {"http://127.0.0.1/a\r\nHost: evil.example", true},
        {"http://127.0.0.1/\x7f", true},
        {FileAddress(secretPath_), false},
        {secretPath_, false},
    };
    for (const Downloader& d : GameDownloaders()) {
        for (const Address& a : addresses) {
            SCOPED_TRACE(d.name + ": " + AddressForLog(a.url));
            auto r = Fetch(d, a.url, d.options);
            ASSERT_TRUE(r->isDone());
            const bool refused = a.refusedForSettingsToo || d.options.fromDownloadedData;
            if (refused) {
                EXPECT_EQ(r->result(), WebResult::ConnectionError);
                EXPECT_NE(r->error().find("address refused"), std::string::npos) << r->error();
                EXPECT_TRUE(r->text().empty());
            } else {
                EXPECT_EQ(r->result(), WebResult::Success) << r->error();
            }
        }
    }
}

// What a browser would be given: only web addresses, never a local file, a script or an
// app's own scheme.
TEST_F(HostileServerTest, TheOpenerHandsNoOtherSchemeToTheBrowser) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const char* refused[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<script>alert(1)</script>",
        "vbscript:msgbox(1)",
        "ftp://example.org/",
        "intent://scan/#Intent;scheme=zxing;end",
        "market://details?id=org.popstack.game",
        "chrome://settings",
        "about:blank",
        "ms-settings:",
        "ssh://example.org",
        "smb://example.org/share",
        "tel:+100",
        "sms:+100",
        "mailto:a@example.org",
        "http:\\\\example.org",
        "//example.org/",
        "https:example.org",
    };
    for (const char* url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Application::OpenURL("https://popstack.org/terms"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://popstack.org/terms"});
    Application::SetUrlOpener(nullptr);
}

}  // namespace
