#include "ads/AdFileDownloader.h"

#include <stdexcept>

#include "ads/Frequency.h"
#include "ads/NetworkOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/GameConfig.h"
#include "platform/services/Log.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebFailureLog.h"
#include "state/Settings.h"

namespace CoustomAdsScriptsByKZ {

namespace {

// Marks a download in flight for as long as the routine that runs it lives, including a
// routine that ends early because its object went away.
class InFlight {
public:
    explicit InFlight(bool& flag) : flag_(flag) { flag_ = true; }
    ~InFlight() { flag_ = false; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    bool& flag_;
};

}  // namespace

void AdFileDownloader::Start() {
    StartCoroutine(GetTextOnceAllowed());
}

int AdFileDownloader::Frequency() {
    if (!checkFreq) {
        if (!downloading_ && MayDownload()) StartCoroutine(GetText());
        return 0;
    }
    return FrequencyFor(JsonData, freq, Application::version());
}

// The shipped copy on this machine is read at once; from the network nothing is downloaded
// before the player's consent, and the first download follows it.
bool AdFileDownloader::MayDownload() {
    return Settings::mayUseNetwork() || IsLocalFileAddress(GameConfig::Get().adSettingsUrl);
}

Routine AdFileDownloader::GetTextOnceAllowed() {
    while (!MayDownload()) co_await Wait::Seconds(0.5f);
    if (!downloading_ && !checkFreq) co_await GetText();
}

Routine AdFileDownloader::GetText() {
    InFlight inFlight(downloading_);
    std::shared_ptr<WebRequest> www =
        WebClient::Get(GameConfig::Get().adSettingsUrl, requestOptions);
    co_await Wait::Request(www);
    if (www->result() != WebResult::Success) {
        WebFailureLog::Failed("Ad settings", www->error());
        co_return;
    }
    WebFailureLog::Worked("Ad settings");
    try {
        Processjson(www->text());
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
}

void AdFileDownloader::Processjson(const std::string& jsonString) {
    JsonData = parseJSON_AdManager::FromJson(jsonString);
    checkFreq = true;
    freq = JsonData.frequency;
    try {
        NetworkOrder* manager = gameObject()->GetComponent<NetworkOrder>();
        if (!manager) throw std::runtime_error("no AdManager on '" + gameObject()->name() + "'");
        manager->ChangePriority(JsonData.isChartBoostFirst);
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
}

}  // namespace CoustomAdsScriptsByKZ
