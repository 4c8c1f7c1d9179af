/*
 * Starts the mediation network with this object's ad unit and legitimate-interest flag.
 */
#include "platform/sim/MediationSdkStartup.h"

#include "platform/sim/MediationSdk.h"

void MediationSdkStartup::Start() {
    MediationSdk::InitializeSdk({adUnitId, allowLegitimateInterest});
}
