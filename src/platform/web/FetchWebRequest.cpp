// The web requests of the browser build: the same WebClient over the browser's fetch
// (emscripten's fetch API) instead of curl. Addresses are judged as on the desktop
// (WebSource), bodies keep the same caps, each request its timeouts; the browser follows
// redirects itself (http and https only) and caps the headers. The browser reports a transfer
// from its event loop, between two frames; the outcome reaches the request at the next Poll,
// as on the desktop.
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebRequest.h"
#include "platform/services/WebSource.h"

namespace {

struct ClientState {
    // Transfers the browser runs, by their fetch.
    std::map<emscripten_fetch_t*, std::shared_ptr<WebRequest>> active;
    // Requests whose outcome is known and is reported at the next Poll.
    std::vector<std::shared_ptr<WebRequest>> queued;
    bool lockstep = false;
    bool networkOn = true;
};

ClientState& State() {
    static ClientState* state = new ClientState;
    return *state;
}

long long NowMs() {
    return static_cast<long long>(emscripten_get_now());
}

}  // namespace

struct WebRequestAccess {
    static WebRequest* Of(emscripten_fetch_t* f) {
        auto it = State().active.find(f);
        return it == State().active.end() ? nullptr : it->second.get();
    }
    // Moves a finished transfer to the queue of outcomes and lets the fetch go.
    static void Settle(emscripten_fetch_t* f, WebResult result, std::string error) {
        auto it = State().active.find(f);
        if (it == State().active.end()) return;
        std::shared_ptr<WebRequest> r = it->second;
        State().active.erase(it);
        r->easy_ = nullptr;
        r->queuedResult_ = result;
        r->queuedError_ = std::move(error);
        State().queued.push_back(r);
        emscripten_fetch_close(f);
    }
    static void Succeeded(emscripten_fetch_t* f) {
        WebRequest* r = Of(f);
        if (!r) return;
        r->responseCode_ = f->status;
        const size_t n = static_cast<size_t>(f->numBytes);
        if (n > r->options_.maxBytes) {
            Settle(f, WebResult::DataProcessingError,
                   fmt::format("too large: body is over {} bytes", r->options_.maxBytes));
            return;
        }
        r->text_.assign(f->data ? f->data : "", n);
        Settle(f, WebResult::Success, {});
    }
    static void Failed(emscripten_fetch_t* f) {
        WebRequest* r = Of(f);
        if (!r) return;
        r->responseCode_ = f->status;
        if (f->status >= 400) {
            const size_t n = std::min(static_cast<size_t>(f->numBytes), r->options_.maxBytes);
            r->text_.assign(f->data ? f->data : "", n);
            Settle(f, WebResult::ProtocolError, fmt::format("HTTP {}", f->status));
        } else {
            r->responseCode_ = 0;
            std::snprintf(r->curlError_, sizeof r->curlError_, "%s",
                          f->statusText[0] ? f->statusText : "the browser could not connect");
            Settle(f, WebResult::ConnectionError, r->curlError_);
        }
    }
    // A body announced or grown past the cap stops at once.
    static void Progress(emscripten_fetch_t* f) {
        WebRequest* r = Of(f);
        if (!r) return;
        r->headerBytes_ = 1;  // an answer has begun: the connect timeout is over
        r->deadline_.Heard();
        const size_t seen =
            static_cast<size_t>(std::max(f->totalBytes, f->dataOffset + f->numBytes));
        if (seen > r->options_.maxBytes) {
            r->tooLarge_ = true;
            Settle(f, WebResult::DataProcessingError,
                   fmt::format("too large: body is over {} bytes", r->options_.maxBytes));
        }
    }
    static void StateChanged(emscripten_fetch_t* f) {
        if (WebRequest* r = Of(f); r && f->readyState >= 2) {
            r->headerBytes_ = 1;
            r->deadline_.Heard();
        }
    }
    // Requests over their connect timeout with no answer yet, or over their whole bound in
    // real time or on the game's clock.
    static void ExpireOverdue() {
        const long long nowMs = WebDeadline::RealNowMs();
        std::vector<std::pair<emscripten_fetch_t*, std::string>> overdue;
        for (auto& [f, r] : State().active) {
            const WebDeadline& d = r->deadline_;
            const bool noAnswer = r->headerBytes_ == 0;
            const long long connectBy = d.startedMs() + r->options_.connectTimeoutMs;
            if (noAnswer && r->options_.connectTimeoutMs > 0 && nowMs >= connectBy)
                overdue.push_back({f, fmt::format("connect timed out after {} ms",
                                                  r->options_.connectTimeoutMs)});
            else if (d.PassedInRealTime())
                overdue.push_back({f, fmt::format("timed out after {} ms", d.realTimeoutMs())});
            else if (d.PassedOnGameClock())
                overdue.push_back({f, fmt::format("timeout: no answer within {} ms of game time",
                                                  d.totalTimeoutMs())});
        }
        for (auto& [f, why] : overdue) Settle(f, WebResult::ConnectionError, why);
    }
    // Whether a lockstep frame waits for any request in flight.
    static bool AnyHolds() {
        for (auto& [f, r] : State().active)
            if (r->deadline_.Holds()) return true;
        return false;
    }
};

namespace {
void OnSuccess(emscripten_fetch_t* f) {
    WebRequestAccess::Succeeded(f);
}
void OnError(emscripten_fetch_t* f) {
    WebRequestAccess::Failed(f);
}
void OnProgress(emscripten_fetch_t* f) {
    WebRequestAccess::Progress(f);
}
void OnState(emscripten_fetch_t* f) {
    WebRequestAccess::StateChanged(f);
}
}  // namespace

void WebClient::Detach(WebRequest& r) {
    if (!r.easy_) return;
    auto* f = static_cast<emscripten_fetch_t*>(r.easy_);
    r.easy_ = nullptr;
    auto it = State().active.find(f);
    if (it == State().active.end()) return;
    // The map may hold the last reference to the request: keep it until the fetch is gone.
    std::shared_ptr<WebRequest> keep = std::move(it->second);
    State().active.erase(it);
    emscripten_fetch_close(f);
}

std::shared_ptr<WebRequest> WebClient::Start(const std::string& url, WebRequestOptions o,
                                             bool picture) {
    auto started = StartLocally(url, o, picture, State().networkOn, State().queued);
    if (!started.second) return started.first;
    std::shared_ptr<WebRequest> r = std::move(started.first);
    auto queue = [&](WebResult result, std::string error) {
        Queue(r, result, std::move(error), State().queued);
        return r;
    };
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s",
                  o.headersOnly ? "HEAD" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    r->deadline_ = WebDeadline(o.totalTimeoutMs, State().lockstep);
    attr.timeoutMSecs = static_cast<unsigned long>(r->deadline_.realTimeoutMs());
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    attr.onreadystatechange = OnState;
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    if (!f) return queue(WebResult::ConnectionError, "cannot start a transfer");
    r->easy_ = f;
    State().active[f] = r;
    return r;
}

void WebClient::Poll() {
    // A frame never waits here: the page cannot answer a request while the game holds it.
    // Scripted play waits between two frames instead (HoldsScript).
    ExpireOverdue();
    ReportSettled();
}

bool WebClient::HoldsScript() {
    // A silent request does not hold: it runs out on the game's clock instead.
    if (!State().lockstep) return false;
    ExpireOverdue();
    return WebRequestAccess::AnyHolds();
}

void WebClient::ExpireOverdue() {
    WebRequestAccess::ExpireOverdue();
}

void WebClient::ReportSettled() {
    std::vector<std::shared_ptr<WebRequest>> settled;
    settled.swap(State().queued);
    for (auto& r : settled)
        if (!r->isDone()) r->Finish(r->queuedResult_, std::move(r->queuedError_));
}

void WebClient::Collect() {}

void WebClient::RunTransfers(long long, bool) {
    // The browser answers only once the game has returned to it (between frames): nothing
    // here can wait for it.
    ExpireOverdue();
}

int WebClient::InFlight() {
    int n = static_cast<int>(State().active.size());
    for (auto& r : State().queued) n += r->isDone() ? 0 : 1;
    return n;
}

void WebClient::Shutdown() {
    WebFailureLog::Summarize();
    ClientState& s = State();
    std::vector<std::shared_ptr<WebRequest>> all;
    for (auto& [f, r] : s.active) all.push_back(r);
    all.insert(all.end(), s.queued.begin(), s.queued.end());
    s.queued.clear();
    for (auto& r : all) r->Abort();
}

void WebClient::DrainForTests(int maxMs) {
    RunTransfers(NowMs() + maxMs, false);
    ReportSettled();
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

void WebClient::networkOn(bool on) {
    ClientState& s = State();
    s.networkOn = on;
    if (on) return;
    std::vector<emscripten_fetch_t*> running;
    for (auto& [f, r] : s.active) running.push_back(f);
    for (emscripten_fetch_t* f : running)
        WebRequestAccess::Settle(f, WebResult::ConnectionError, kWebNoNetwork);
}
