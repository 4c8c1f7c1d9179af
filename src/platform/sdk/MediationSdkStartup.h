#pragma once
#include <string>

#include "platform/engine/Component.h"

// The mediation network's own start-up component: placed in a scene with its settings, it
// initialises the network before its first frame (the network ignores later starts).
class MediationSdkStartup : public Component {
public:
    // Any ad unit of the app.
    std::string adUnitId;
    bool allowLegitimateInterest = false;

    void Start() override;
};
