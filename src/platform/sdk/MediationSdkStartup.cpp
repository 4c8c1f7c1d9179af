/*
 * Hands this component's two public settings to the installed mediation network.
 */
#include "platform/sdk/MediationSdkStartup.h"

#include "platform/sdk/MediationSdk.h"

void MediationSdkStartup::Start() {
    MediationSdk::InitializeSdk({adUnitId, allowLegitimateInterest});
}
