/*
 * Runs the web client against a loopback HTTP server and local files, and checks the result,
 * response code, text and error each request ends with. A test starts a request with Get or
 * GetPicture, then lets Poll or DrainForTests carry it to its end, since requests finish there and
 * not in Get; Abort and Shutdown end them directly. One server is shared by the whole suite and
 * runs its handlers on its own threads, so the tests steer its slow answer through a counter
 * guarded by a mutex. The client's switches (lockstep, network on or off) are static, so each
 * test's TearDown puts them back after shutting the client down.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/Log.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebRequest.h"
#include "support/Sandbox.h"

namespace fs = std::filesystem;

namespace {

// Bound in milliseconds handed to DrainForTests. It has to stay well above the 1500 ms for which
// /slow can hold back its answer, or a drain could give up before the request has ended.
constexpr int kDrainMs = 5000;

// The suite's own directory for local files, made on first use and removed at exit.
const TestTempDir& FilesDir() {
    static const TestTempDir dir;
    return dir;
}

// A local file the tests read through file addresses; the name has a space so the address
// needs percent-encoding.
struct TempFile {
    fs::path path;
    TempFile(const std::string& name, const std::string& body) {
        path = FilesDir().path("popstack web " + name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the whole body is on disk before a test reads it. Binary mode keeps the bytes, and so
        // the size the cap tests rely on, unchanged.
        std::ofstream(path, std::ios::binary) << body;
    }
    ~TempFile() {
        // The error_code overload reports failure without throwing, which matters in a destructor;
        // a file that is already gone is no problem either.
        std::error_code ec;
        fs::remove(path, ec);
    }
};

// The loopback server every test in the suite talks to.
class LoopbackServer {
public:
    LoopbackServer() : secret_("secret.txt", "local secret") {
        server_.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello popstack", "text/plain");
        });
        server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        // Announces its length up front.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 65536 bytes: over the 1024-byte cap HttpOutcomes sets for one case, yet within the
            // default text cap, so the same path serves both a refusal and a success.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the default cap for text. The same body must fail as text and pass as
            // a picture, which shows that the two caps differ.
            res.set_content(std::string(kWebTextMaxBytes + 1, 'h'), "application/octet-stream");
        });
        // Streams without a length, so only the running count can stop it.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // The offset is the number of bytes sent so far.
                                                 // Chunks of 4096 reach 65536 after 16 calls, and the
                                                 // 17th call ends the stream.
                                                 if (offset >= 64 * 1024) {
                                                     sink.done();
                                                 } else {
                                                     std::string chunk(4096, 'y');
                                                     sink.write(chunk.data(), chunk.size());
                                                 }
                                                 return true;
                                             });
        });
        // Answers only when the test releases it (or after a bound, so a failing test ends).
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Remembers the count on entry, so only a release made after this request arrived ends
            // the wait. If the count is 2 here, the handler waits for it to become 3; earlier
            // releases, such as those from previous tests' TearDown, do not let it through early.
            // A plain flag would need resetting between tests.
            int seen = releases_;
            released_.wait_for(lock, std::chrono::milliseconds(1500),
                               [&] { return releases_ != seen; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/good");
        });
        server_.Get("/redirect-twice", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/redirect");
        });
        server_.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/redirect-loop");
        });
        server_.Get("/redirect-file", [this](const httplib::Request&, httplib::Response& res) {
            // The target really exists and has known content, so a client that followed the
            // redirect would return "local secret" and fail the empty-text check, instead of
            // failing merely because there was no file.
            res.set_redirect(FileAddress(secret_.path.string()));
        });
        // Binding happens here, before the thread starts, so the port is known as soon as the
        // constructor returns and connections have a bound socket. A failed bind leaves a negative
        // port, which SetUpTestSuite checks for.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the server runs would be lost and leave join() waiting for ever.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Wakes a handler still waiting in /slow first; otherwise stopping the server and joining
        // its thread could take up to the handler's 1500 ms bound.
        ReleaseSlow();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    void ReleaseSlow() {
        {
            // The count changes under the mutex so that a handler cannot check it, find it
            // unchanged and then miss the notification before it goes to sleep. Notifying after
            // the lock is dropped spares the woken thread a second wait for the mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            ++releases_;
        }
        released_.notify_all();
    }

private:
    // Declared before the server, so the file exists before a handler can name it and is removed
    // only after the server is gone.
    TempFile secret_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Only ever goes up, and one step frees every handler waiting at that moment. Guarded by
    // mutex_.
    int releases_ = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy set in the environment could take the loopback requests away from the test
        // server, so these variables go before the first request is made.
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(v);
        }
        server_ = new LoopbackServer();
        ASSERT_GT(server_->port(), 0);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { Debug::EchoToStderr(false); }
    void TearDown() override {
        // Shutdown comes first, so nothing is still in flight when the switches go back to their
        // defaults. The release then frees a /slow handler this test may have left waiting, so it
        // does not occupy a server thread during the next test.
        WebClient::Shutdown();
        WebClient::lockstep(false);
        WebClient::networkOn(true);
        server_->ReleaseSlow();
        Debug::EchoToStderr(true);
    }
    static std::string Url(const std::string& path) { return server_->Url(path); }

    static LoopbackServer* server_;
};
LoopbackServer* WebRequestTest::server_ = nullptr;

// Starts a text request and drives it to its end, so callers can check the outcome straight away.
// Tests that need the state in between, or a picture, call the client themselves.
std::shared_ptr<WebRequest> Fetch(const std::string& url, WebRequestOptions o = {}) {
    auto r = WebClient::Get(url, o);
    WebClient::DrainForTests(kDrainMs);
    return r;
}

}  // namespace

// A 404 or 500 is a ProtocolError that keeps its body, while a redirect that fails or a body over
// the cap leaves the text empty. The response code stays that of the last answer received: 302 for
// the refused redirects, 200 for the bodies that were too large.
TEST_F(WebRequestTest, HttpOutcomes) {
    WebRequestOptions small;
    small.maxBytes = 1024;
    struct Case {
        const char* path;
        WebRequestOptions options;
        WebResult result;
        long code;
        // Null means the text is not compared, as for the uncapped /big.
        const char* text;
        // An empty fragment is found in any string, so for the successful cases it is the later
        // check, that the error is empty exactly on success, that does the work.
        const char* errorFragment;
    } cases[] = {
        {"/good", {}, WebResult::Success, 200, "hello popstack", ""},
        {"/agent", {}, WebResult::Success, 200, "PopStack/1.0", ""},
        {"/missing", {}, WebResult::ProtocolError, 404, "not here", "404"},
        {"/broken", {}, WebResult::ProtocolError, 500, "oops", "500"},
        {"/redirect", {}, WebResult::Success, 200, "hello popstack", ""},
        {"/redirect-twice", {}, WebResult::Success, 200, "hello popstack", ""},
        {"/redirect-loop", {}, WebResult::ConnectionError, 302, "", "redirect"},
        {"/redirect-file", {}, WebResult::ConnectionError, 302, "", "file"},
        {"/big", small, WebResult::DataProcessingError, 200, "", "too large"},
        {"/big-chunked", small, WebResult::DataProcessingError, 200, "", "too large"},
        {"/big", {}, WebResult::Success, 200, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(Url(c.path), c.options);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), c.result) << ToString(r->result()) << " " << r->error();
        EXPECT_EQ(r->responseCode(), c.code);
        if (c.text) {
            EXPECT_EQ(r->text(), c.text);
        }
        EXPECT_NE(r->error().find(c.errorFragment), std::string::npos) << r->error();
        EXPECT_EQ(r->result() == WebResult::Success, r->error().empty());
        // The request keeps the address it was asked for, even when redirects led to another one.
        EXPECT_EQ(r->url(), Url(c.path));
        EXPECT_FALSE(r->isPicture());
    }
    EXPECT_EQ(WebClient::InFlight(), 0);
}

TEST_F(WebRequestTest, TextAndPicturesHaveTheirOwnDefaultCaps) {
    WebRequestOptions downloaded;
    downloaded.fromDownloadedData = true;
    auto text = Fetch(Url("/huge"), downloaded);
    EXPECT_EQ(text->result(), WebResult::DataProcessingError);
    EXPECT_TRUE(text->text().empty());

    auto picture = WebClient::GetPicture(Url("/huge"), downloaded);
    WebClient::DrainForTests(kDrainMs);
    EXPECT_TRUE(picture->isPicture());
    EXPECT_EQ(picture->result(), WebResult::Success) << picture->error();
    EXPECT_EQ(picture->text().size(), kWebTextMaxBytes + 1);

    WebRequestOptions capped;
    capped.maxBytes = 1000;
    // A cap set by the caller replaces the default for pictures too. The first chunk of 4096 bytes
    // is already past 1000, and since no length is announced, the client has to notice while
    // receiving.
    auto small = WebClient::GetPicture(Url("/big-chunked"), capped);
    WebClient::DrainForTests(kDrainMs);
    EXPECT_EQ(small->result(), WebResult::DataProcessingError);
    EXPECT_TRUE(small->text().empty());
}

TEST_F(WebRequestTest, SlowAnswerBeyondTheTotalTimeoutIsAConnectionError) {
    // 150 ms is far below the 1500 ms the handler may wait, and nothing releases it during the
    // fetch, so the timeout must come first.
    auto r = Fetch(Url("/slow"), {.totalTimeoutMs = 150});
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    // Leaves out the first letter so that both "Timeout" and "timeout" match.
    EXPECT_NE(r->error().find("imeout"), std::string::npos) << r->error();
    EXPECT_TRUE(r->text().empty());
}

TEST_F(WebRequestTest, RefusedPortIsAConnectionError) {
    RefusingLoopbackPort refusing;
    auto r = Fetch("http://127.0.0.1:" + std::to_string(refusing.port()) + "/good");
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    // No HTTP answer ever arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebRequestTest, CompletesOnlyInsidePoll) {
    TempFile file("poll.txt", "from disk");
    const std::string addresses[] = {Url("/good"), FileAddress(file.path.string()),
                                     file.path.string(), "ftp://example.com/x", ""};
    // Web addresses, local files and even refused addresses behave alike: after Get each is
    // InProgress and counted as in flight, although the outcome of some is already settled.
    // Callers can therefore rely on a request never being done when Get returns.
    for (const std::string& url : addresses) {
        SCOPED_TRACE(url);
        auto r = WebClient::Get(url);
        EXPECT_FALSE(r->isDone());
        EXPECT_EQ(r->result(), WebResult::InProgress);
        EXPECT_EQ(WebClient::InFlight(), 1);
        WebClient::DrainForTests(kDrainMs);
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(WebClient::InFlight(), 0);
    }
    // A settled outcome (a local file) is reported by the very next Poll.
    auto local = WebClient::Get(file.path.string());
    WebClient::Poll();
    EXPECT_EQ(local->result(), WebResult::Success);
    EXPECT_EQ(local->text(), "from disk");
}

TEST_F(WebRequestTest, AbortCompletesAtOnce) {
    auto slow = WebClient::Get(Url("/slow"));
    // This Poll gets the transfer under way, so the abort below meets a running request and not
    // one that is merely queued.
    WebClient::Poll();
    EXPECT_FALSE(slow->isDone());
    slow->Abort();
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->result(), WebResult::ConnectionError);
    EXPECT_EQ(slow->error(), "aborted");
    EXPECT_EQ(WebClient::InFlight(), 0);
    // A later Poll must not report the request again or replace the "aborted" error.
    WebClient::Poll();
    EXPECT_EQ(slow->error(), "aborted");

    // Aborting a settled but unreported request wins over its outcome.
    TempFile file("abort.txt", "data");
    auto local = WebClient::Get(file.path.string());
    local->Abort();
    WebClient::Poll();
    EXPECT_EQ(local->result(), WebResult::ConnectionError);
    EXPECT_TRUE(local->text().empty());

    // Aborting a finished request changes nothing.
    auto good = Fetch(Url("/good"));
    good->Abort();
    EXPECT_EQ(good->result(), WebResult::Success);
    EXPECT_EQ(good->text(), "hello popstack");
}

TEST_F(WebRequestTest, ShutdownAbortsEverythingAndTheClientStillWorksAfterwards) {
    auto slow = WebClient::Get(Url("/slow"));
    auto bad = WebClient::Get("gopher://x");
    WebClient::Poll();
    // The refused gopher address finished in that Poll, so of the two requests only the slow one
    // is left for Shutdown to abort.
    EXPECT_EQ(WebClient::InFlight(), 1);
    WebClient::Shutdown();
    EXPECT_EQ(slow->result(), WebResult::ConnectionError);
    EXPECT_EQ(slow->error(), "aborted");
    EXPECT_EQ(WebClient::InFlight(), 0);
    EXPECT_EQ(Fetch(Url("/good"))->result(), WebResult::Success);
}

// In lockstep one Poll completes what is in flight, an answer or the request's own timeout.
TEST_F(WebRequestTest, LockstepPollWaitsForTheRequestsInFlight) {
    // The three requests end in different ways within a single Poll: an answer, a timeout after
    // 150 ms and a refused connection. The wait is thus bounded by the longest timeout among them,
    // not by the server.
    WebClient::lockstep(true);
    auto good = WebClient::Get(Url("/good"));
    auto slow = WebClient::Get(Url("/slow"), {.totalTimeoutMs = 150});
    RefusingLoopbackPort refusing;
    auto refused = WebClient::Get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/good");
    WebClient::Poll();
    WebClient::lockstep(false);
    EXPECT_EQ(good->result(), WebResult::Success);
    EXPECT_EQ(good->text(), "hello popstack");
    EXPECT_EQ(slow->result(), WebResult::ConnectionError);
    EXPECT_NE(slow->error().find("imeout"), std::string::npos) << slow->error();
    EXPECT_EQ(refused->result(), WebResult::ConnectionError);
    EXPECT_EQ(WebClient::InFlight(), 0);
}

TEST_F(WebRequestTest, WithTheNetworkOffEveryRequestFailsAtTheNextPoll) {
    TempFile file("offline.txt", "from disk");
    auto inFlight = WebClient::Get(Url("/slow"));
    WebClient::Poll();
    ASSERT_FALSE(inFlight->isDone());
    WebClient::networkOn(false);
    EXPECT_FALSE(WebClient::networkOn());
    auto web = WebClient::Get(Url("/good"));
    auto local = WebClient::Get(FileAddress(file.path.string()));
    auto refused = WebClient::Get("gopher://x");
    // Switching the network off does not end a running request by itself; the next Poll does, so
    // completion still happens only there. Local files fail as well, while a refused address keeps
    // its own error.
    EXPECT_FALSE(inFlight->isDone());
    WebClient::Poll();
    for (auto* r : {&inFlight, &web, &local}) {
        SCOPED_TRACE((*r)->url());
        EXPECT_EQ((*r)->result(), WebResult::ConnectionError);
        EXPECT_EQ((*r)->error(), "no network (switched off)");
        EXPECT_TRUE((*r)->text().empty());
    }
    EXPECT_NE(refused->error().find("refused"), std::string::npos) << refused->error();
    EXPECT_EQ(WebClient::InFlight(), 0);

    WebClient::networkOn(true);
    EXPECT_EQ(Fetch(Url("/good"))->result(), WebResult::Success);
    EXPECT_EQ(Fetch(FileAddress(file.path.string()))->text(), "from disk");
}

TEST_F(WebRequestTest, DroppedRequestsStillFinishCleanly) {
    // The returned pointer is dropped at once, yet the request still counts as in flight, so its
    // completion does not depend on the caller holding on to it.
    WebClient::Get(Url("/good"));
    EXPECT_EQ(WebClient::InFlight(), 1);
    WebClient::DrainForTests(kDrainMs);
    EXPECT_EQ(WebClient::InFlight(), 0);
}

TEST_F(WebRequestTest, LocalFiles) {
    TempFile file("data.json", "{\"a\":1}");
    TempFile big("big.bin", std::string(5000, 'z'));
    const std::string missing = FilesDir().path("no-such-file");
    WebRequestOptions downloaded;
    downloaded.fromDownloadedData = true;
    WebRequestOptions small;
    // Below the 5000 bytes of big.bin, so the cap applies to local files too; without it the same
    // file loads.
    small.maxBytes = 4000;
    struct Case {
        std::string url;
        WebRequestOptions options;
        WebResult result;
        const char* text;
    } cases[] = {
        {FileAddress(file.path.string()), {}, WebResult::Success, "{\"a\":1}"},
        {file.path.string(), {}, WebResult::Success, "{\"a\":1}"},
        {"FILE://" + FileAddress(file.path.string()).substr(7),
         {},
         WebResult::Success,
         "{\"a\":1}"},
        {"file://localhost" + FileAddress(file.path.string()).substr(7),
         {},
         WebResult::Success,
         "{\"a\":1}"},
        {FileAddress(big.path.string()), small, WebResult::DataProcessingError, ""},
        {FileAddress(big.path.string()), {}, WebResult::Success, nullptr},
        {FileAddress(missing), {}, WebResult::ConnectionError, ""},
        {FileAddress(FilesDir().dir()), {}, WebResult::ConnectionError, ""},
        {FileAddress(file.path.string()), downloaded, WebResult::ConnectionError, ""},
        {file.path.string(), downloaded, WebResult::ConnectionError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = Fetch(c.url, c.options);
        EXPECT_EQ(r->result(), c.result) << r->error();
        if (c.text) {
            EXPECT_EQ(r->text(), c.text);
        }
        // Local files have no HTTP status, so the code is 0 even on success.
        EXPECT_EQ(r->responseCode(), 0);
        EXPECT_EQ(r->result() == WebResult::Success, r->error().empty());
    }
}

TEST_F(WebRequestTest, DisallowedAddressesAreRefusedWithAWarning) {
    const std::string addresses[] = {
        "",
        "ftp://example.com/file",
        "javascript:alert(1)",
        "data:text/plain,hello",
        "gopher://example.com/",
        "http://",
        "https://",
        "http//127.0.0.1/good",
        "relative/path.json",
        "://nothing",
        "http://exa mple.com/",
        "file://otherhost/etc/hostname",
        "file:///etc/%00passwd",
    };
    for (const std::string& url : addresses) {
        SCOPED_TRACE(url);
        WebFailureLog::ResetForTests();  // the same refusal again would only be counted
        // Must exist before Get, because the warning is logged there, while the request itself
        // reports its failure only at the next Poll.
        LogCapture log;
        auto r = WebClient::Get(url);
        EXPECT_TRUE(log.Contains("refused"));
        WebClient::Poll();
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), WebResult::ConnectionError);
        EXPECT_FALSE(r->error().empty());
        EXPECT_TRUE(r->text().empty());
    }
}

// The downloaded-data option shuts out local files but not the web, and the scheme is matched
// whatever its case.
TEST_F(WebRequestTest, DownloadedAddressesMayStillUseTheWeb) {
    WebRequestOptions downloaded;
    downloaded.fromDownloadedData = true;
    auto r = Fetch(Url("/good"), downloaded);
    EXPECT_EQ(r->result(), WebResult::Success);
    auto upper = Fetch("HTTP://127.0.0.1:" + std::to_string(server_->port()) + "/good", downloaded);
    EXPECT_EQ(upper->result(), WebResult::Success);
}

TEST(FileAddressTest, EncodesWhatAnAddressCannotHold) {
    EXPECT_EQ(FileAddress("/opt/popstack/data/ad_settings.json"),
              "file:///opt/popstack/data/ad_settings.json");
    // The space becomes %20, # becomes %23, ? becomes %3F and % becomes %25, while slashes stay as
    // separators. Left as they are, # and ? would end the path early and % would be read as the
    // start of an escape.
    EXPECT_EQ(FileAddress("/a b/c#d?e%f"), "file:///a%20b/c%23d%3Fe%25f");
}
