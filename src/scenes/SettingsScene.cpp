/*
 * Builds the settings screen: a panel with two volume sliders and three switches, and over it two
 * full-screen cards, one with the comfort switches and one that asks before data is deleted. A
 * single PlayerData_Settings component serves both the panel and the comfort card: the builders
 * store their widgets in its fields and bind the clicks to its handlers. The delete question has
 * its own component on the canvas. The screen's Done button must exist before the cards are built,
 * since both receive it as screenBack. Both cards start switched off.
 */
#include "ads/AdManagerObject.h"
#include "menus/BackOnEscape.h"
#include "menus/DeleteMyData.h"
#include "menus/PlayerData_Settings.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {

// Leaves 30 on each side of a 480 wide panel or card. Switches and sliders are placed from the
// row's right edge, so a new width moves them away from the icon and label.
constexpr float kRowWidth = 420;

// An on/off switch: a button whose two children are its looks, [0] "On" and [1] "Off".
std::array<GameObject*, 2> MakeSwitch(GameObject* row, Button** button) {
    auto* track = MakeObject(row, "Switch", Anchor::Right, {-70, 0}, {120, 56});
    *button = track->AddComponent<Button>();
    // Builds one complete look, pill, knob and word, over the same 120 by 56 area. The knob's x
    // and the word's x have opposite signs so they don't overlap: with the knob at 30 and 46 wide
    // it covers 7 to 53, inside the pill's edge at 60.
    auto look = [&](const char* name, Palette::Rgba colour, float knobX, const char* text,
                    glm::vec2 textPos) {
        auto* pill = MakeImage(track, name, "pill", Anchor::Center, {0, 0}, {120, 56}, C(colour));
        pill->type(Image::Type::Sliced);
        MakeImage(pill->gameObject(), "Knob", "circle", Anchor::Center, {knobX, 0}, {46, 46})
            ->raycastTarget(false);
        MakeLabel(pill->gameObject(), "State", text, 20, Anchor::Center, textPos, {60, 40},
                  C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
        return pill->gameObject();
    };
    GameObject* on = look("On", Palette::kSuccess, 30, "ON", {-22, 1});
    GameObject* off =
        look("Off", Palette::Mix(Palette::kTextDark, Palette::kWhite, 0.55f), -30, "OFF", {22, 1});
    // Neither look is hidden here, so whoever receives the pair has to show one and hide the
    // other. The order On, Off is what gives the indices their meaning.
    return {on, off};
}

// Places a 72 high row, y being measured from the panel's top edge and so negative. An empty icon
// name makes no image at all.
GameObject* MakeRow(GameObject* panel, const std::string& name, float y, const std::string& label,
                    const std::string& icon) {
    auto* row = MakeObject(panel, name, Anchor::Top, {0, y}, {kRowWidth, 72});
    if (!icon.empty())
        MakeImage(row, "Icon", icon, Anchor::Left, {34, 0}, {56, 56}, C(Palette::kSecondaryButton))
            ->preserveAspect(true);
    // Without an icon the label takes the icon's room too.
    const glm::vec2 at = icon.empty() ? glm::vec2{150, 0} : glm::vec2{182, 0};
    // The label stops short of the switch, whose left edge is at 420 - 70 - 60 = 290. With an
    // icon, which ends at 62, the label covers 79.5 to 284.5; without one it covers 15 to 285.
    const glm::vec2 size = icon.empty() ? glm::vec2{270, 60} : glm::vec2{205, 60};
    MakeLabel(row, "Label", label, 27, Anchor::Left, at, size, C(Palette::kTextDark),
              TextAnchor::MiddleLeft, true);
    return row;
}

// A row with an on/off switch: the switch's two looks and the button that flips it.
std::pair<std::array<GameObject*, 2>, Button*> MakeSwitchRow(GameObject* panel, const char* name,
                                                             float y, const char* label,
                                                             const char* icon) {
    Button* button = nullptr;
    // MakeSwitch fills in the button through the pointer, so this has to finish before the pair is
    // put together on the next line.
    auto looks = MakeSwitch(MakeRow(panel, name, y, label, icon), &button);
    return {looks, button};
}

// A card over the whole screen behind a dim, with its title: the card "<name>/Card" is returned.
GameObject* MakeCoverCard(GameObject* canvas, const char* name, glm::vec2 size, const char* title,
                          float titleY) {
    auto* cover = MakeObject(canvas, name, Anchor::Center, {0, 0}, {540, 960});
    MakeImage(cover, "Dim", "", Anchor::Center, {0, 0}, {540, 960}, Color(0.1f, 0.05f, 0.2f, 0.6f));
    auto* card = MakePanel(cover, "Card", Anchor::Center, {0, 0}, size)->gameObject();
    MakeLabel(card, "Title", title, 36, Anchor::Top, {0, titleY}, {400, 56}, C(Palette::kTextDark),
              TextAnchor::MiddleCenter, true);
    // The card is returned for adding content, but showing or hiding must be done on its parent,
    // which holds the dim as well.
    return card;
}

// "Delete my data" under the card, and the question it asks first over the whole screen.
void BuildDeleteMyData(GameObject* canvas, Button* screenBack) {
    // The component sits on the canvas and not on the question, because the question's object is
    // switched off at the end of this function.
    auto* erase = canvas->AddComponent<DeleteMyData>();
    erase->screenBack = screenBack;
    auto* open = MakeButton(canvas, "DeleteData", "Delete my data", Anchor::Bottom, {132, 96},
                            {240, 56}, ButtonStyle::Secondary, 24);
    BIND_CLICK(open->onClick, erase, DeleteMyData, OnDeleteClick);

    GameObject* card = MakeCoverCard(canvas, "DeleteConfirm", {460, 460}, "Delete my data?", -76);
    // The parent of the card is the full-screen cover, so switching it hides the dim together with
    // the card.
    GameObject* confirm = card->transform().parent()->gameObject();
    MakeLabel(card, "Text",
              "Your coins, spins, levels, toys, reminders and settings on this device are "
              "removed, and the game starts again as new. This cannot be undone.",
              24, Anchor::Top, {0, -190}, {390, 150}, C(Palette::kTextDark));
    auto* yes = MakeButton(card, "Delete", "Delete", Anchor::Bottom, {-100, 100}, {180, 80},
                           ButtonStyle::Danger, 30);
    BIND_CLICK(yes->onClick, erase, DeleteMyData, OnConfirmClick);
    auto* keep = MakeButton(card, "Keep", "Keep", Anchor::Bottom, {100, 100}, {180, 80},
                            ButtonStyle::Secondary, 30);
    BIND_CLICK(keep->onClick, erase, DeleteMyData, OnKeepClick);
    // Escape is tied to Keep, so backing out of the question takes the answer that deletes
    // nothing.
    BackOnEscape::For(keep);
    erase->confirmation = confirm;
    confirm->SetActive(false);
}

// The comfort switches on a card of their own over the screen, opened from beside "Delete my
// data"; its Done (and Escape) closes it.
void BuildComfortCard(GameObject* canvas, PlayerData_Settings* settings, Button* screenBack) {
    // The screen's Done button and this card's Done button are both registered with BackOnEscape;
    // this pointer lets the component reach the one behind the card.
    settings->screenBack = screenBack;
    auto* open = MakeButton(canvas, "Comfort", "Comfort", Anchor::Bottom, {-132, 96}, {240, 56},
                            ButtonStyle::Secondary, 24);
    BIND_CLICK(open->onClick, settings, PlayerData_Settings, OnComfortOpenClick);

    GameObject* card = MakeCoverCard(canvas, "ComfortCard", {480, 450}, "Comfort", -56);
    GameObject* cover = card->transform().parent()->gameObject();
    // In each of these pairs the first name is the switch's two looks and the second is the button
    // that flips it. The empty icon name gives the label the wider space.
    auto [motion, still] = MakeSwitchRow(card, "ReducedMotion", -130, "Reduced motion", "");
    settings->reducedMotionToggle = motion;
    BIND_CLICK(still->onClick, settings, PlayerData_Settings, onReducedMotionClick);
    auto [marks, mark] = MakeSwitchRow(card, "ColourBlind", -215, "Colour-blind help", "");
    settings->colourBlindToggle = marks;
    BIND_CLICK(mark->onClick, settings, PlayerData_Settings, onColourBlindClick);
    auto [large, enlarge] = MakeSwitchRow(card, "LargeText", -300, "Large text", "");
    settings->largeTextToggle = large;
    BIND_CLICK(enlarge->onClick, settings, PlayerData_Settings, onLargeTextClick);

    auto* done = MakeButton(card, "Done", "Done", Anchor::Bottom, {0, 76}, {240, 80},
                            ButtonStyle::Primary, 32);
    BIND_CLICK(done->onClick, settings, PlayerData_Settings, OnComfortCloseClick);
    BackOnEscape::For(done);
    // The field holds the cover with its dim, not the inner card, and BuildSettings later reorders
    // this same object among the canvas's children.
    settings->comfortCard = cover;
    cover->SetActive(false);
}

}  // namespace

void Scenes::BuildSettings() {
    AuthorAdManager();
    auto* canvas = MakeScreen("Canvas");
    MakeTitle(canvas, "Title", "Settings", Anchor::Top, {0, -150}, 64);
    auto* panel = MakePanel(canvas, "Panel", Anchor::Center, {0, -40}, {480, 640})->gameObject();
    auto* settings = panel->AddComponent<PlayerData_Settings>();

    // The two volume sliders, each with the icon that shows whether it is muted.
    auto volume = [&](const char* name, float y, const char* icon, Image** fx, Slider** slider) {
        // Label and icon are passed empty because the slider takes the label's room and the icon
        // is made below, where its Image pointer can be kept for the caller.
        auto* row = MakeRow(panel, name, y, "", "");
        *fx = MakeImage(row, "Icon", icon, Anchor::Left, {34, 0}, {56, 56},
                        C(Palette::kSecondaryButton));
        (*fx)->preserveAspect(true);
        // The strip covers 90 to 410 of the 420 wide row, which clears the icon ending at 62.
        auto* track = MakeObject(row, "Slider", Anchor::Right, {-170, 0}, {320, 56});
        *slider = track->AddComponent<Slider>();
        // The renderer draws the slider; a clear image makes its whole strip take presses.
        track->AddComponent<Image>()->color(Colors::clear);
        (*slider)->onValueChanged.Bind("PlayerData_Settings.SoundSettingsChange",
                                       [settings](float) { settings->SoundSettingsChange(); });
    };
    // Both sliders call the same handler and their new value is dropped, so the handler isn't told
    // which one moved. The Sound slider is already bound before settings->music is filled in, so
    // no change should be fired between these two calls.
    volume("Sound", -62, "icon_sound", &settings->soundFx, &settings->sounds);
    volume("Music", -150, "icon_music", &settings->musicFx, &settings->music);
    // Each pair is ordered like the switch looks: index 0 is the normal icon, index 1 the muted
    // one.
    settings->soundToggle = {GetSprite("icon_sound"), GetSprite("icon_sound_off")};
    settings->musicToggle = {GetSprite("icon_music"), GetSprite("icon_music_off")};

    // From here the rows are 90 apart and 72 high, which leaves a gap of 18 between them.
    auto [vibration, vibrate] =
        MakeSwitchRow(panel, "Vibration", -245, "Vibration", "icon_vibration");
    settings->vibrationsToggle = vibration;
    BIND_CLICK(vibrate->onClick, settings, PlayerData_Settings, onVibrationCLick);
    auto [notification, notify] =
        MakeSwitchRow(panel, "Notifications", -335, "Reminders", "icon_bell");
    settings->notificationToggle = notification;
    BIND_CLICK(notify->onClick, settings, PlayerData_Settings, onNotificationsCLick);
    auto [consent, agree] = MakeSwitchRow(panel, "Consent", -425, "Privacy consent", "icon_shield");
    settings->ConsentToggle = consent;
    BIND_CLICK(agree->onClick, settings, PlayerData_Settings, onConsentCLick);
    // The note fits between the consent row, which ends at -461, and the Done button, whose top is
    // at -640 + 88 + 46 = -506: it covers -465 to -499.
    MakeLabel(panel, "ConsentNote", "Without consent you are asked again.", 20, Anchor::Top,
              {0, -482}, {400, 34}, C(Palette::WithAlpha(Palette::kTextDark, 170)));

    auto* close = MakeButton(panel, "Close", "Done", Anchor::Bottom, {0, 88}, {280, 92},
                             ButtonStyle::Primary, 36);
    BIND_CLICK(close->onClick, settings, PlayerData_Settings, OnCloseButtonClick);
    BackOnEscape::For(close);
    BuildComfortCard(canvas, settings, close);
    BuildDeleteMyData(canvas, close);
    // The comfort card covers both buttons under the panel; the delete question covers all.
    settings->comfortCard->transform().SetAsLastSibling();
    // This must come after the comfort card is moved, since the last call decides which object
    // ends up on top.
    canvas->transform().Find("DeleteConfirm")->SetAsLastSibling();
}
