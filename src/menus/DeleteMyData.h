#pragma once
#include <string>

#include "platform/engine/Component.h"

class Button;
class GameObject;

// "Delete my data" on the settings screen: the button asks first; the confirmation's Delete
// removes everything the game keeps about the player and starts the game again from its first
// screen, as for a new player; Keep (or Escape) closes the question and changes nothing.
class DeleteMyData : public Component {
public:
    GameObject* confirmation = nullptr;  // hidden until the button is pressed
    Button* screenBack = nullptr;        // the screen's own back button, held off meanwhile
    // The scene a new player starts in.
    std::string firstScene = "Splash";

    void Awake() override;
    void LateUpdate() override;

    void OnDeleteClick();
    void OnConfirmClick();
    void OnKeepClick();

private:
    bool restoreBack_ = false;
};
