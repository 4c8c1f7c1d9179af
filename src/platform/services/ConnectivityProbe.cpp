/*
 * Reads the probe address from the shared settings at every call, so a settings load takes effect
 * from the next probe without a restart.
 */
#include "platform/services/ConnectivityProbe.h"

#include "platform/services/GameConfig.h"

WebRequestOptions ConnectivityProbeOptions() {
    WebRequestOptions o;
    o.connectTimeoutMs = 5000;
    o.totalTimeoutMs = 5000;
    o.maxBytes = 16 * 1024;
    o.headersOnly = true;
    return o;
}

std::shared_ptr<WebRequest> StartConnectivityProbe() {
    const std::string& url = GameConfig::Get().connectivityProbeUrl;
    if (url.empty()) return nullptr;
    return WebClient::Get(url, ConnectivityProbeOptions());
}
