// The members of WebRequest and WebClient that do not depend on the transport: the desktop's
// curl transfers (WebRequest.cpp) and the browser's fetch (platform/web/FetchWebRequest.cpp)
// share them.
#include "platform/services/WebRequest.h"

#include <utility>

WebRequest::WebRequest(std::string url, WebRequestOptions options, bool picture)
    : url_(std::move(url)), options_(options), picture_(picture) {}

WebRequest::~WebRequest() {
    WebClient::Detach(*this);
}

void WebRequest::Finish(WebResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    if (result != WebResult::Success && result != WebResult::ProtocolError) text_.clear();
}

void WebRequest::Abort() {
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
