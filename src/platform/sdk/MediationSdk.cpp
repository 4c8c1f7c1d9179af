/*
 * Connects the game to an installed ad mediation network, which is not owned here, and turns
 * consent states and impressions into text. Install must come before any call that reaches
 * Network(), which throws otherwise.
 */
#include "platform/sdk/MediationSdk.h"

#include <stdexcept>

#include "platform/services/Json.h"

namespace {
MediationNetwork*& Installed() {
    static MediationNetwork* network = nullptr;
    return network;
}
}  // namespace

const char* ToString(MediationConsentStatus status) {
    switch (status) {
        case MediationConsentStatus::Denied:
            return "Denied";
        case MediationConsentStatus::Consented:
            return "Consented";
        // Leaves the switch to share the final return with values outside the enumeration.
        case MediationConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

std::string ImpressionData::ToString() const {
    Json j = {{"adUnitId", adUnitId},
              {"adFormat", adFormat},
              {"networkName", networkName},
              {"publisherRevenue", publisherRevenue}};
    return j.dump();
}

void MediationSdk::Install(MediationNetwork* network) {
    Installed() = network;
}

// Created on first use and independent of the network, so handlers can be attached before Install.
MediationEvents& MediationSdk::events() {
    static MediationEvents* ev = new MediationEvents();  // raised from other threads up to exit
    return *ev;
}

MediationNetwork& MediationSdk::Network() {
    if (!Installed())
        throw std::logic_error("No mediation network installed. Did the app call WirePlatform()?");
    return *Installed();
}
