// The members of WebRequest and WebClient that do not depend on the transport: the desktop's
// curl transfers (WebRequest.cpp) and the browser's fetch (platform/web/FetchWebRequest.cpp)
// share them.
#include <fmt/format.h>

#include <utility>

#include "platform/services/WebAddress.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebRequest.h"
#include "platform/services/WebSource.h"

WebRequest::WebRequest(std::string url, WebRequestOptions options, bool picture)
    : url_(std::move(url)), options_(options), picture_(picture) {}

// While a transfer runs, curl holds raw pointers to this object for its body, its headers and its
// error text, so the transfer must be gone before the memory is.
WebRequest::~WebRequest() {
    WebClient::Detach(*this);
}

void WebRequest::Finish(WebResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    // A transfer cut off by a timeout or the size cap may have appended part of a body already;
    // clearing it keeps a fragment from passing for an answer.
    if (result != WebResult::Success && result != WebResult::ProtocolError) text_.clear();
}

void WebRequest::Abort() {
    // A request whose outcome is queued is not done yet, so an abort before the next Poll wins:
    // ReportSettled then finds it done and skips it.
    if (isDone()) return;
    WebClient::Detach(*this);
    Finish(WebResult::ConnectionError, "aborted");
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, WebRequestOptions o) {
    return Start(url, o, false);
}

std::shared_ptr<WebRequest> WebClient::GetPicture(const std::string& url, WebRequestOptions o) {
    return Start(url, o, true);
}

std::pair<std::shared_ptr<WebRequest>, bool> WebClient::StartLocally(
    const std::string& url, WebRequestOptions& o, bool picture, bool networkOn,
    std::vector<std::shared_ptr<WebRequest>>& queued) {
    // This must precede the constructor, which copies the options: with a cap of 0 the first byte
    // received would count as too large. The change also reaches Start through the reference.
    if (o.maxBytes == 0) o.maxBytes = picture ? kWebPictureMaxBytes : kWebTextMaxBytes;
    std::shared_ptr<WebRequest> r(new WebRequest(url, o, picture));
    auto queue = [&](WebResult result, std::string error) {
        Queue(r, result, std::move(error), queued);
        return std::make_pair(r, false);
    };
    WebSource a = ClassifyWebSource(url, o.fromDownloadedData);
    // Judged before the network switch, so a bad address is reported as refused even when offline.
    if (a.kind == WebSourceKind::Refused) {
        WebFailureLog::Failed("Web request refused",
                              fmt::format("{} ({})", a.reason, AddressForLog(url)),
                              LogLevel::Warning);
        return queue(WebResult::ConnectionError, "address refused: " + a.reason);
    }
    if (!networkOn) return queue(WebResult::ConnectionError, kWebNoNetwork);
    if (a.kind == WebSourceKind::File) {
        std::string error;
        // The file is read here, inside Get, so text_ may be filled while isDone() still says
        // false.
        WebResult result =
            ReadLocalWebFile(a.path, o.headersOnly ? 0 : o.maxBytes, r->text_, error);
        return queue(result, std::move(error));
    }
    return {r, true};
}

void WebClient::Queue(const std::shared_ptr<WebRequest>& r, WebResult result, std::string error,
                      std::vector<std::shared_ptr<WebRequest>>& queued) {
    // Only the queued fields are set; result_ stays InProgress until ReportSettled passes them to
    // Finish, so Get never returns a finished request.
    r->queuedResult_ = result;
    r->queuedError_ = std::move(error);
    queued.push_back(r);
}
