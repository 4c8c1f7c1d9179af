/*
 * Holds the one installed network that the header's forwarding calls reach, and names the show
 * results.
 */
#include "platform/sdk/SecondNetworkSdk.h"

#include <stdexcept>

namespace {
SecondNetwork*& Installed() {
    static SecondNetwork* network = nullptr;
    return network;
}
}  // namespace

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
        // Failed shares the final return with values outside the enum.
        case ShowResult::Failed:
            break;
    }
    return "Failed";
}

void SecondNetworkSdk::Install(SecondNetwork* network) {
    // Only the pointer is kept; null leaves no network installed.
    Installed() = network;
}

SecondNetwork& SecondNetworkSdk::Network() {
    if (!Installed())
        throw std::logic_error("No second ad network installed. Did the app call WirePlatform()?");
    return *Installed();
}
