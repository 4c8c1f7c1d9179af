#pragma once
#include <memory>

#include "platform/engine/Component.h"

class WebRequest;

// The connectivity notice: probes the network every second for as long as the panel lives
// and shows its first child (the notice) while probes fail. A probe that succeeds hides the
// notice again. Before the player's consent, and while no probe address is set, nothing is
// probed and the notice stays hidden.
class NetworkPanel : public Component {
public:
    void Start() override;
    // The result of the last probe; false until one has succeeded.
    bool isInternetWorking() const { return isInternetWorking_; }

private:
    Routine Probe();
    void ShowNotice(bool show);

    bool isInternetWorking_ = false;
};
