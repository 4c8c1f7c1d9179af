#pragma once
#include <string>

#include "platform/engine/Component.h"

// The privacy policy screen. The banner goes while it is open, so nothing covers the text;
// the agree button leads back to the main menu.
class PrivacyPolicy : public Component {
public:
    void Start() override;
    void OnAgreeButtonClick();

    // The policy text shipped in the data directory; a short notice pointing to the web page
    // when the file cannot be read (the reason goes to the log).
    static std::string LoadText();
};
