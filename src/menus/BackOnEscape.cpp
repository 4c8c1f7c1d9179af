#include "menus/BackOnEscape.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/UI.h"
#include "platform/sdk/AdScreen.h"

void BackOnEscape::Update() {
    if (!backButton || !Input::GetKeyDown(KeyCode::Escape)) return;
    // An ad on top takes the player's attention; the screen under it stays.
    if (AdScreen::FullScreenAdShowing()) return;
    if (backButton->isActiveAndEnabled() && backButton->interactable()) backButton->Click();
}

BackOnEscape* BackOnEscape::For(Button* button) {
    if (!button) return nullptr;
    auto* b = button->gameObject()->AddComponent<BackOnEscape>();
    b->backButton = button;
    return b;
}
