#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/WebRequest.h"

// Name lookups of hosts under kHeldDomain hang, as on a machine whose name server does not
// answer, until the test lets them go (or a bound passes, so a failing test still ends).
// Every other lookup of this test program goes to the system as usual.
namespace {

constexpr const char* kHeldDomain = ".held-lookup.popstack.test";

class HeldLookups {
public:
    static HeldLookups& Get() {
        static HeldLookups* held = new HeldLookups;  // lookup threads may outlive the tests
        return *held;
    }
    static bool Matches(const char* node) {
        std::string host = node;
        std::string domain = kHeldDomain;
        return host.size() > domain.size() &&
               host.compare(host.size() - domain.size(), domain.size(), domain) == 0;
    }
    // Inside the lookup: hangs until released.
    void Hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
        ++returned_;
        changed_.notify_all();
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        entered_ = returned_ = 0;
        released_ = false;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits (bounded) until n lookups have entered or returned.
    bool WaitEntered(int n) {
        return WaitFor([&] { return entered_ >= n; });
    }
    bool WaitReturned(int n) {
        return WaitFor([&] { return returned_ >= n; });
    }
    int returned() {
        std::lock_guard<std::mutex> lock(mutex_);
        return returned_;
    }

private:
    template <class Pred>
    bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(15), pred);
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0, returned_ = 0;
    bool released_ = false;
};

}  // namespace

// Takes the place of the C library's lookup for the whole test program.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static Lookup system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && HeldLookups::Matches(node)) {
        HeldLookups::Get().Hold();
        return EAI_AGAIN;
    }
    return system(node, service, hints, res);
}

class WebLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::EchoToStderr(false);
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(v);
        }
        held().Reset();
    }
    void TearDown() override {
        WebClient::Shutdown();
        WebClient::lockstep(false);
        held().Release();
        // The lookup threads end before the next test counts lookups again.
        EXPECT_TRUE(held().WaitReturned(lookups_));
        Debug::EchoToStderr(true);
    }
    std::shared_ptr<WebRequest> GetHeld(WebRequestOptions o = {}) {
        ++lookups_;
        auto r = WebClient::Get("http://probe" + std::to_string(lookups_) + kHeldDomain + "/", o);
        WebClient::Poll();  // starts the transfer, and with it the lookup
        EXPECT_TRUE(held().WaitEntered(lookups_));
        return r;
    }
    static HeldLookups& held() { return HeldLookups::Get(); }
    int lookups_ = 0;
};

TEST_F(WebLookupTest, QuittingDoesNotWaitForALookupStillRunning) {
    auto r = GetHeld();
    WebClient::Shutdown();
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(WebClient::InFlight(), 0);
    EXPECT_EQ(held().returned(), 0) << "quitting waited for the name lookup";
}

TEST_F(WebLookupTest, AbortDoesNotWaitForALookupStillRunning) {
    auto r = GetHeld();
    r->Abort();
    EXPECT_EQ(r->error(), "aborted");
    EXPECT_EQ(held().returned(), 0) << "the abort waited for the name lookup";
}

// The dead network of a scripted run: the wait ends with the request's own timeout.
TEST_F(WebLookupTest, InLockstepALookupThatHangsFailsAtTheRequestsTimeout) {
    auto r = GetHeld({.connectTimeoutMs = 100, .totalTimeoutMs = 200});
    WebClient::lockstep(true);
    WebClient::Poll();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("imeout"), std::string::npos) << r->error();
    EXPECT_EQ(held().returned(), 0) << "the timeout waited for the name lookup";
}
