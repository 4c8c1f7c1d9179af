#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class GameObject;
class Button;
class Image;
class Slider;

// The settings panel: toggles for consent, vibration and notifications and the two volume
// sliders with their icons, and a second card of comfort switches (reduced motion,
// colour-blind help, large text). It keeps no state of its own: every toggle shows the stored
// setting read back. The sliders show the stored volumes from the first frame, and a volume
// is written only when the player moved its slider.
class PlayerData_Settings : public Component {
public:
    // Each pair: [0] shown while the setting is on, [1] while it is off.
    std::array<GameObject*, 2> ConsentToggle{};
    std::array<GameObject*, 2> vibrationsToggle{};
    std::array<GameObject*, 2> notificationToggle{};
    // The comfort card's switches: reduced motion, colour-blind help, large text.
    std::array<GameObject*, 2> reducedMotionToggle{};
    std::array<GameObject*, 2> colourBlindToggle{};
    std::array<GameObject*, 2> largeTextToggle{};
    // The card itself, hidden until the player opens it.
    GameObject* comfortCard = nullptr;
    // The screen's own back button, kept from Escape while the card shows.
    Button* screenBack = nullptr;
    // [0] the icon while the volume is above 0, [1] the muted icon.
    std::array<SpritePtr, 2> soundToggle{};
    std::array<SpritePtr, 2> musicToggle{};
    Image* soundFx = nullptr;
    Image* musicFx = nullptr;
    Slider* sounds = nullptr;
    Slider* music = nullptr;

    void OnEnable() override;
    void Start() override;

    void onConsentCLick();
    void onVibrationCLick();
    // Switching notifications off cancels every scheduled one; switching them on schedules
    // nothing (each reward screen schedules its own reminders).
    void onNotificationsCLick();
    // Plays a click too, so the consent toggle clicks twice.
    void ApplyOnConsentCLick();
    void ApplyOnVibrationsCLick();
    void ApplyOnNotificationCLick();
    // The sliders' change listener: stores the volumes that moved, lets the sound manager
    // apply them and shows the matching icons.
    void SoundSettingsChange();
    // The sliders take the stored volumes without notifying their listeners (when enabled).
    void ApplyVolume();
    void applyVolumIcons();
    void OnCloseButtonClick();
    void OnComfortOpenClick();
    void OnComfortCloseClick();
    void onReducedMotionClick();
    void onColourBlindClick();
    void onLargeTextClick();
    void ApplyComfort();

private:
    static void CancelScheduledNotifications();
    static void ShowPair(const std::array<GameObject*, 2>& pair, bool on);
    void StoreVolumes();

    // What each slider showed when it took the stored volume or last stored its own.
    float shownMusic_ = 0.0f;
    float shownSound_ = 0.0f;
};
