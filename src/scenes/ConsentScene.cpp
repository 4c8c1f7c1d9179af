/*
 * Builds the consent screen: the ad manager, a titled canvas and one panel with the privacy text
 * and two buttons. Both buttons call the CCPA component on that panel, which is given MainMenu as
 * its next scene name.
 */
#include "ads/AdManagerObject.h"
#include "menus/CCPA.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

void Scenes::BuildConsent() {
    AuthorAdManager();
    auto* canvas = MakeScreen("Canvas");
    MakeTitle(canvas, "Title", "Welcome!", Anchor::Top, {0, -150}, 64);
    auto* panel = MakePanel(canvas, "Panel", Anchor::Center, {0, -20}, {470, 560})->gameObject();
    // CCPA is added before the buttons because both bindings below need its pointer. It sits on
    // the same panel as the buttons that call it.
    auto* ccpa = panel->AddComponent<CCPA>();
    ccpa->NextSceneName = "MainMenu";
    MakeLabel(panel, "Heading", "Your privacy", 38, Anchor::Top, {0, -60}, {420, 60},
              C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    MakeLabel(panel, "Body",
              "PopStack keeps your coins and settings on this device. We show ads and count "
              "how the game is played to keep it free. Please agree to our terms to start "
              "popping.",
              26, Anchor::Center, {0, 40}, {400, 250}, C(Palette::kTextDark),
              TextAnchor::MiddleCenter);
    auto* agree = MakeButton(panel, "Agree", "I Agree", Anchor::Bottom, {0, 150}, {340, 96},
                             ButtonStyle::Success, 36);
    BIND_CLICK(agree->onClick, ccpa, CCPA, OnAgreeButtonClick);
    auto* terms = MakeButton(panel, "Terms", "Read the terms", Anchor::Bottom, {0, 60}, {300, 64},
                             ButtonStyle::Secondary, 24);
    BIND_CLICK(terms->onClick, ccpa, CCPA, openTerms);
}
