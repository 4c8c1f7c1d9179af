#pragma once
#include <functional>
#include <string>

#include "ads/AdFileDownloader.h"
#include "ads/AdManager.h"
#include "ads/AdManagerObject.h"
#include "ads/MoPubAdsCaller.h"
#include "ads/unityAds.h"
#include "platform/services/GameConfig.h"
#include "platform/services/WebRequest.h"
#include "platform/sim/AdOverlay.h"
#include "platform/sim/MediationStandIn.h"
#include "platform/sim/ReviewStandIn.h"
#include "platform/sim/SecondNetworkStandIn.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"

// A headless engine with fresh ad network stand-ins. Nothing leaves the machine: the
// connectivity probe reads the shipped settings file and the remote ad settings point at a
// file that does not exist, unless a test says otherwise.
class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdOverlay::Reset();
        GameConfig::Reset();
        GameConfig::Get().connectivityProbeUrl =
            FileAddress(GameConfig::DataDir() + "/ad_settings.json");
        GameConfig::Get().adSettingsUrl = MissingFile();
        // The player has agreed: the ad manager may go online.
        Settings::isCCPA_GDPR(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        WebClient::Shutdown();
        MediationStandIn::JoinBackground();
        AdOverlay::Reset();
        GameConfig::Reset();
    }

    static std::string MissingFile() {
        return FileAddress("/nonexistent/popstack-ads-settings.json");
    }

    // A stand-in setting, e.g. Set("mediationLoadDelay", 0.5).
    static void Set(const std::string& key, double value) { GameConfig::Get().extra[key] = value; }

    // The authored ad manager object, awake and past its first frame.
    AdManager* MakeAdManager() {
        GameObject* o = Build([] { return AuthorAdManager(); });
        Frames(1);
        return o->GetComponent<AdManager>();
    }
    static MoPubAdsCaller* Mediation(AdManager* m) { return m->CBC; }
    static CoustomAdsScriptsByKZ::unityAds* Second(AdManager* m) { return m->unityAds; }

    // Settings as if downloaded.
    static void ApplySettings(AdManager* m, const std::string& json) { m->fd->Processjson(json); }

    // Runs frames until `done` holds, letting web requests finish in between (they complete
    // inside the frame's poll). Returns whether it held within `maxFrames`.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (WebClient::InFlight() > 0) WebClient::DrainForTests(2000);
            Frames(1);
        }
        return done();
    }

    // Loads an interstitial and a rewarded video on the mediation network and lets the second
    // network fill its placements (default settings: every request fills after 1 s).
    void LoadEverything(AdManager* m) {
        m->CBC->RequestInterstitial();
        m->CBC->RequestRewardedVideo();
        Seconds(1.1f);
    }
};
