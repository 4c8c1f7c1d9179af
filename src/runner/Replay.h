#pragma once
#include "platform/engine/Component.h"

// A replay control: asks for an interstitial and loads the active scene again.
class Replay : public Component {
public:
    void Replay_Click();
};
