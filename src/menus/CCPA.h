#pragma once
#include <string>

#include "platform/engine/Component.h"

// The consent screen: the player agrees before the main menu lets them in, and can open
// the terms page.
class CCPA : public Component {
public:
    // The scene that agreeing opens.
    std::string NextSceneName = "HomeScreen";

    void OnAgreeButtonClick();
    void openTerms();
};
