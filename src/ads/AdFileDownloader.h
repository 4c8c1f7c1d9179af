#pragma once
#include <string>

#include "ads/parseJSON_AdManager.h"
#include "platform/engine/Component.h"
#include "platform/services/WebRequest.h"

namespace CoustomAdsScriptsByKZ {

// Downloads the remote ad settings (GameConfig adSettingsUrl), answers the ad manager's
// frequency query and hands the settings' network order to the NetworkOrder on its object
// (the ad manager). It sits on the ad manager's object. Until a download has succeeded the
// frequency is 0 and every query starts another download, but never while one is still in
// flight. Once settings are in, nothing is downloaded again in this run. Nothing is
// downloaded over the network before the player's consent (the shipped copy on this machine
// is read at once): the first download starts once it is given.
class AdFileDownloader : public Component {
public:
    // The last settings read.
    parseJSON_AdManager JsonData;
    // Settings have been read in this run.
    bool checkFreq = false;
    // The file's frequency.
    int freq = 0;
    // How the settings file is fetched: timeouts and the size cap.
    WebRequestOptions requestOptions{
        .connectTimeoutMs = 5000, .totalTimeoutMs = 15000, .maxBytes = 64 * 1024};

    void Start() override;

    // The interstitial frequency: 0 without settings (and then a download starts unless one
    // is in flight), else the settings' frequency for the running version.
    int Frequency();
    // Applies a downloaded settings text. Throws std::runtime_error, changing nothing, when
    // the text does not read as settings.
    void Processjson(const std::string& jsonString);

    // A settings download is in flight.
    bool downloading() const { return downloading_; }

private:
    static bool MayDownload();
    Routine GetTextOnceAllowed();
    Routine GetText();
    bool downloading_ = false;
};

}  // namespace CoustomAdsScriptsByKZ
