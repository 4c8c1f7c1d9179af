#include "platform/services/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebSource.h"

namespace {

constexpr const char* kUserAgent = "PopStack/1.0";
constexpr long kMaxRedirects = 5;
constexpr long long kNoLimit = std::numeric_limits<long long>::max();

struct ClientState {
    CURLM* multi = nullptr;
    // Transfers on the multi handle; finished entries are dropped at the end of each Poll.
    std::vector<std::shared_ptr<WebRequest>> active;
    // Requests whose outcome was settled inside Get; reported at the next Poll.
    std::vector<std::shared_ptr<WebRequest>> queued;
    bool lockstep = false;
    bool networkOn = true;
};

// Never destroyed: requests still alive at exit detach from it in their destructors.
ClientState& State() {
    static ClientState* state = new ClientState;
    return *state;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi() {
    ClientState& s = State();
    if (!s.multi) s.multi = curl_multi_init();
    return s.multi;
}

long long NowMs() {
    return WebDeadline::RealNowMs();
}

size_t WriteBody(char* data, size_t size, size_t count, void* user);

}  // namespace

// WebRequest needs its write callback to reach private state.
struct WebRequestAccess {
    static size_t Write(WebRequest& r, const char* data, size_t n) {
        r.deadline_.Heard();
        if (r.text_.size() + n > r.options_.maxBytes) {
            r.tooLarge_ = true;
            return 0;  // anything but n stops the transfer
        }
        r.text_.append(data, n);
        return n;
    }
    // curl keeps every header line it is sent; a server that sends them without end would
    // grow that until the timeout, so the headers have a cap of their own.
    static size_t Header(WebRequest& r, size_t n) {
        r.deadline_.Heard();
        r.headerBytes_ += n;
        if (r.headerBytes_ > kWebHeaderMaxBytes) {
            r.tooLarge_ = true;
            return 0;
        }
        return n;
    }
};

namespace {
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    return WebRequestAccess::Write(*static_cast<WebRequest*>(user), data, size * count);
}
size_t CountHeader(char*, size_t size, size_t count, void* user) {
    return WebRequestAccess::Header(*static_cast<WebRequest*>(user), size * count);
}
}  // namespace

void WebClient::Detach(WebRequest& r) {
    if (!r.easy_) return;
    CURL* easy = static_cast<CURL*>(r.easy_);
    if (State().multi) curl_multi_remove_handle(State().multi, easy);
    curl_easy_cleanup(easy);
    r.easy_ = nullptr;
}

std::shared_ptr<WebRequest> WebClient::Start(const std::string& url, WebRequestOptions o,
                                             bool picture) {
    InitCurlOnce();
    auto started = StartLocally(url, o, picture, State().networkOn, State().queued);
    if (!started.second) return started.first;
    std::shared_ptr<WebRequest> r = std::move(started.first);
    auto queue = [&](WebResult result, std::string error) {
        Queue(r, result, std::move(error), State().queued);
        return r;
    };
    CURLM* multi = Multi();
    CURL* easy = curl_easy_init();
    if (!multi || !easy) {
        if (easy) curl_easy_cleanup(easy);
        return queue(WebResult::ConnectionError, "cannot start a transfer");
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    if (o.headersOnly)
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CountHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->curlError_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    r->deadline_ = WebDeadline(o.totalTimeoutMs, State().lockstep);
    // No total timeout asked for: curl is left unbounded and the deadline bounds the request.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     o.totalTimeoutMs > 0 ? r->deadline_.realTimeoutMs() : 0L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Removing a transfer whose name lookup still runs (an abort, a timeout, quitting) leaves
    // the lookup to end on its own thread instead of holding the main thread until it does.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Refuses early when the announced length is already over the cap; headers only announce
    // the length of a body that is never sent.
    constexpr size_t kOffMax = static_cast<size_t>(std::numeric_limits<curl_off_t>::max());
    if (!o.headersOnly)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min(o.maxBytes, kOffMax)));
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return queue(WebResult::ConnectionError, "cannot start a transfer");
    }
    r->easy_ = easy;
    State().active.push_back(r);
    return r;
}

void WebClient::Poll() {
    if (State().lockstep) RunTransfers(kNoLimit, true);
    ReportSettled();
    Collect();
    ExpireOverdue();
}

void WebClient::ReportSettled() {
    std::vector<std::shared_ptr<WebRequest>> settled;
    settled.swap(State().queued);
    for (auto& r : settled) {
        if (!r->isDone()) r->Finish(r->queuedResult_, std::move(r->queuedError_));
    }
}

// Advances the transfers without waiting, completes the finished ones and drops them.
void WebClient::Collect() {
    ClientState& s = State();
    if (s.multi && !s.active.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            char* priv = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
            WebRequest* r = reinterpret_cast<WebRequest*>(priv);
            if (!r || r->isDone()) continue;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r->responseCode_ = status;
            std::string detail = r->curlError_;
            Detach(*r);

            if (code == CURLE_OK) {
                if (status >= 400) {
                    r->Finish(WebResult::ProtocolError, fmt::format("HTTP {}", status));
                } else {
                    r->Finish(WebResult::Success, {});
                }
            } else if (code == CURLE_FILESIZE_EXCEEDED ||
                       (code == CURLE_WRITE_ERROR && r->tooLarge_)) {
                r->Finish(
                    WebResult::DataProcessingError,
                    r->headerBytes_ > kWebHeaderMaxBytes
                        ? fmt::format("too large: headers are over {} bytes", kWebHeaderMaxBytes)
                        : fmt::format("too large: body is over {} bytes", r->options_.maxBytes));
            } else {
                std::string text = curl_easy_strerror(code);
                if (!detail.empty()) text += ": " + detail;
                r->Finish(WebResult::ConnectionError, std::move(text));
            }
        }
    }

    std::erase_if(s.active, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
}

// Runs the transfers until none is left (whileAnswering: none that holds the frame) or untilMs
// has come, sleeping on their sockets in between.
void WebClient::RunTransfers(long long untilMs, bool whileAnswering) {
    ClientState& s = State();
    const auto holds = [](const std::shared_ptr<WebRequest>& r) { return r->deadline_.Holds(); };
    for (;;) {
        Collect();
        ExpireOverdue();
        if (s.active.empty()) return;
        if (whileAnswering && std::none_of(s.active.begin(), s.active.end(), holds)) return;
        const long long now = NowMs();
        if (now >= untilMs) return;
        long long next = untilMs;
        for (auto& r : s.active) next = std::min(next, r->deadline_.realDeadlineMs());
        const int waitMs = static_cast<int>(std::clamp<long long>(next - now, 1, 50));
        curl_multi_poll(s.multi, nullptr, 0, waitMs, nullptr);
    }
}

// curl times transfers out in real time by itself; this catches one it failed to report in
// time, and fails those whose timeout has passed on the game's clock.
void WebClient::ExpireOverdue() {
    ClientState& s = State();
    for (auto& r : s.active) {
        if (r->isDone()) continue;
        const bool game = r->deadline_.PassedOnGameClock();
        if (!game && !r->deadline_.PassedInRealTime()) continue;
        Detach(*r);
        r->Finish(WebResult::ConnectionError,
                  fmt::format("timeout: no answer within {} ms{}", r->deadline_.totalTimeoutMs(),
                              game ? " of game time" : ""));
    }
    std::erase_if(s.active, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
}

int WebClient::InFlight() {
    ClientState& s = State();
    int n = 0;
    for (auto& r : s.active) n += r->isDone() ? 0 : 1;
    for (auto& r : s.queued) n += r->isDone() ? 0 : 1;
    return n;
}

void WebClient::Shutdown() {
    WebFailureLog::Summarize();
    ClientState& s = State();
    std::vector<std::shared_ptr<WebRequest>> all;
    all.swap(s.active);
    all.insert(all.end(), s.queued.begin(), s.queued.end());
    s.queued.clear();
    for (auto& r : all) r->Abort();
    if (s.multi) {
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

void WebClient::DrainForTests(int maxMs) {
    RunTransfers(NowMs() + maxMs, false);
    ReportSettled();
    Collect();
}

bool WebClient::lockstep() {
    return State().lockstep;
}

void WebClient::lockstep(bool on) {
    State().lockstep = on;
}

bool WebClient::networkOn() {
    return State().networkOn;
}

// Switching off drops the transfers in flight as a lost connection would.
void WebClient::networkOn(bool on) {
    ClientState& s = State();
    s.networkOn = on;
    if (on) return;
    for (auto& r : s.active) {
        if (r->isDone()) continue;
        Detach(*r);
        Queue(r, WebResult::ConnectionError, kWebNoNetwork, s.queued);
    }
    s.active.clear();
}
