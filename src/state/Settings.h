#pragma once

// The player's settings in the preference store. The haptics, notification, sound-effect
// and music flags store 0 for on and 1 for off, so a setting never written reads as on;
// only a stored 0 reads on.
class Settings {
public:
    Settings() = delete;

    // Shares its key with PlayerData::isHapticsOn; this reading decides whether to vibrate.
    static bool isHapticsOn();
    static void isHapticsOn(bool value);
    static bool isNotifications();
    static void isNotifications(bool value);
    static bool isSoundFx();
    static void isSoundFx(bool value);
    static bool isMusicFx();
    static void isMusicFx(bool value);

    // The player agreed to the consent screen; stored 1 for true, 0 for false, and only a
    // stored 1 reads true.
    static bool isCCPA_GDPR();
    static void isCCPA_GDPR(bool value);
    // Whether the game may use the network: only once the player has agreed on the consent
    // screen (and not after consent was taken back). Every download asks this first.
    static bool mayUseNetwork() { return isCCPA_GDPR(); }

    // Volumes, 0 to 1; 1 when never set.
    static float soundVolume();
    static void soundVolume(float value);
    static float musicVolume();
    static void musicVolume(float value);
    // Both volumes in one commit (the settings screen saves its two sliders together).
    static void Volumes(float music, float sound);

    // Comfort. Each stores 1 for on and 0 for off. Reduced motion never set follows the
    // system's preference where the platform reports one, else reads off; the other two read
    // off until set.
    static bool isReducedMotion();
    static void isReducedMotion(bool value);
    static bool isColourBlindHelp();
    static void isColourBlindHelp(bool value);
    // Large text draws every label this much bigger (shrunk back to fit its box).
    static constexpr float kLargeTextScale = 1.25f;
    static bool isLargeText();
    static void isLargeText(bool value);
};
