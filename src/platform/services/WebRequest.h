#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/WebDeadline.h"

// HTTP GET for the game: downloads run on a curl multi handle that the engine advances once a
// frame (WebClient::Poll), so a request never blocks the frame. In lockstep (scripted play,
// tests that step the engine) the frame's poll instead waits for the requests in flight, so
// what a frame sees never depends on the machine's speed. Main thread only.

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(WebResult result);

constexpr size_t kWebTextMaxBytes = 1u << 20;
// The error of a request settled because the network is switched off.
constexpr const char* kWebNoNetwork = "no network (switched off)";
constexpr size_t kWebPictureMaxBytes = 4u << 20;
// The headers of an answer, all of them together (redirects included).
constexpr size_t kWebHeaderMaxBytes = 64u << 10;

struct WebRequestOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    // Largest body accepted; 0 takes the usual cap for the kind of request
    // (kWebTextMaxBytes for text, kWebPictureMaxBytes for pictures).
    size_t maxBytes = 0;
    // The address came out of downloaded data (a feed, remote settings): only http and https
    // are allowed then, never a local file.
    bool fromDownloadedData = false;
    // Ask for the headers only (HEAD): whether the address answers, not what it holds. The
    // text stays empty.
    bool headersOnly = false;
};

class WebClient;

class WebRequest {
public:
    bool isDone() const { return result_ != WebResult::InProgress; }
    WebResult result() const { return result_; }
    // Why the request failed; empty on success.
    const std::string& error() const { return error_; }
    // The final HTTP status (0 for local files and for transfers that never got an answer).
    long responseCode() const { return responseCode_; }
    // The body. Kept for HTTP error statuses; empty after any other failure.
    const std::string& text() const { return text_; }
    const std::string& url() const { return url_; }
    // Asked for with WebClient::GetPicture: the body is an image file to be decoded.
    bool isPicture() const { return picture_; }

    // Stops a request still in flight; it completes at once with ConnectionError "aborted".
    // Does nothing to a finished request.
    void Abort();

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend class WebClient;
    friend struct WebRequestAccess;
    WebRequest(std::string url, WebRequestOptions options, bool picture);
    void Finish(WebResult result, std::string error);

    std::string url_;
    WebRequestOptions options_;
    bool picture_ = false;
    WebResult result_ = WebResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::string text_;

    // Transfer state while in flight.
    void* easy_ = nullptr;  // CURL*
    bool tooLarge_ = false;
    size_t headerBytes_ = 0;
    char curlError_[256] = {};  // the transport's own words for a failure
    // Set when the outcome is already known (a local file, a refused address); it is reported
    // at the next Poll.
    WebResult queuedResult_ = WebResult::InProgress;
    std::string queuedError_;
    // Its timeout on the real and the game clock, and whether a lockstep frame waits for it.
    WebDeadline deadline_;
};

class WebClient {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions o = {});
    static std::shared_ptr<WebRequest> GetPicture(const std::string& url, WebRequestOptions o = {});
    // Advances the transfers without waiting (in lockstep: after waiting for them) and
    // completes the finished ones.
    static void Poll();
    // Requests not yet completed (including those whose completion waits for the next Poll).
    static int InFlight();
    // Aborts everything still in flight. Never waits on the network: a name lookup still
    // running is left to finish on its own thread.
    static void Shutdown();

    // Lockstep: while on, Poll first waits in real time for the transfers in flight that are
    // answering (WebDeadline::Holds), each bounded by its own timeouts; one that runs out fails
    // with ConnectionError as with a dead network. A silent one lets the frame go on and fails
    // once its timeout has passed on the game's clock. Off by default (the desktop loop never
    // blocks).
    static bool lockstep();
    static void lockstep(bool on);
#ifdef __EMSCRIPTEN__
    // In the browser a frame cannot wait (the page answers only between frames): Poll never
    // waits, and scripted play waits between two frames instead while this is true (the same
    // rule: in lockstep, a transfer in flight that is answering).
    static bool HoldsScript();
#endif
    // The network switch, on by default. While off every request fails at once with
    // ConnectionError as with no network, web and file addresses alike (files stand in for
    // remote addresses), and the transfers in flight fail at the next Poll.
    static bool networkOn();
    static void networkOn(bool on);
    // Polls until nothing is in flight or maxMs have passed, sleeping in short waits on the
    // sockets in between. For tests and the headless scripted runner.
    static void DrainForTests(int maxMs);

private:
    friend class WebRequest;
    static std::shared_ptr<WebRequest> Start(const std::string& url, WebRequestOptions o,
                                             bool picture);
    // What both transports do first: the size cap, then a refused address, the network
    // switched off, or a file address settle the request at once (queued for the next Poll).
    // Returns the request and whether it still needs a transfer.
    static std::pair<std::shared_ptr<WebRequest>, bool> StartLocally(
        const std::string& url, WebRequestOptions& o, bool picture, bool networkOn,
        std::vector<std::shared_ptr<WebRequest>>& queued);
    // Settles `request` with `result` at the next Poll (appended to `queued`).
    static void Queue(const std::shared_ptr<WebRequest>& request, WebResult result,
                      std::string error, std::vector<std::shared_ptr<WebRequest>>& queued);
    static void Detach(WebRequest& request);
    static void ReportSettled();
    static void Collect();
    static void RunTransfers(long long untilMs, bool whileAnswering);
    static void ExpireOverdue();
};

// The file:// address of an absolute local path, with unsafe characters percent-encoded.
std::string FileAddress(const std::string& absolutePath);
