/*
 * Reads and writes the player's settings directly in the preference store, so a change counts from
 * the next read. Two encodings live side by side: the first four flags go through the helpers that
 * store 0 for on, while consent and the comfort flags store 1 for on.
 */
#include "state/Settings.h"

#include "platform/services/Services.h"
#include "platform/services/SystemPreferences.h"

namespace {

// The default of 0 is the stored form of "on". This mapping and the one in WriteZeroIsTrue must
// stay mirrored, or saved choices would flip.
bool ReadZeroIsTrue(const char* key) {
    return Services::prefs().GetInt(key, 0) == 0;
}
void WriteZeroIsTrue(const char* key, bool value) {
    Services::prefs().SetInt(key, value ? 0 : 1);
}

}  // namespace

bool Settings::isHapticsOn() {
    return ReadZeroIsTrue("isHapticsOn");
}
void Settings::isHapticsOn(bool value) {
    WriteZeroIsTrue("isHapticsOn", value);
}
bool Settings::isNotifications() {
    return ReadZeroIsTrue("isNotifications");
}
void Settings::isNotifications(bool value) {
    WriteZeroIsTrue("isNotifications", value);
}
bool Settings::isSoundFx() {
    return ReadZeroIsTrue("isSoundFx");
}
void Settings::isSoundFx(bool value) {
    WriteZeroIsTrue("isSoundFx", value);
}
bool Settings::isMusicFx() {
    return ReadZeroIsTrue("isMusicFx");
}
void Settings::isMusicFx(bool value) {
    WriteZeroIsTrue("isMusicFx", value);
}

bool Settings::isCCPA_GDPR() {
    // Consent has to start as not given, so the helpers above do not fit: they would read a
    // missing key as agreed.
    return Services::prefs().GetInt("CCPA", 0) == 1;
}
void Settings::isCCPA_GDPR(bool value) {
    Services::prefs().SetInt("CCPA", value ? 1 : 0);
}

float Settings::soundVolume() {
    return Services::prefs().GetFloat("soundVolume", 1.0f);
}
void Settings::soundVolume(float value) {
    Services::prefs().SetFloat("soundVolume", value);
}
float Settings::musicVolume() {
    return Services::prefs().GetFloat("musicVolume", 1.0f);
}
void Settings::musicVolume(float value) {
    Services::prefs().SetFloat("musicVolume", value);
}
void Settings::Volumes(float music, float sound) {
    // Two separate setter calls could be cut apart by a crash, leaving a new music volume beside
    // the old sound volume.
    Services::prefs().Write(
        PrefBatch().SetFloat("musicVolume", music).SetFloat("soundVolume", sound));
}

bool Settings::isReducedMotion() {
    // The system's answer is read, never stored: only the player's own choice is kept.
    const int stored = Services::prefs().GetInt("ReducedMotion", -1);
    // The setter writes only 1 or 0, so -1 marks a choice never made. A stored 0 is a real "off"
    // and wins over a system that asks for reduced motion.
    if (stored == -1) return SystemPreferences::PrefersReducedMotion().value_or(false);
    return stored == 1;
}
void Settings::isReducedMotion(bool value) {
    Services::prefs().SetInt("ReducedMotion", value ? 1 : 0);
}
bool Settings::isColourBlindHelp() {
    return Services::prefs().GetInt("ColourBlindHelp", 0) == 1;
}
void Settings::isColourBlindHelp(bool value) {
    Services::prefs().SetInt("ColourBlindHelp", value ? 1 : 0);
}
bool Settings::isLargeText() {
    return Services::prefs().GetInt("LargeText", 0) == 1;
}
void Settings::isLargeText(bool value) {
    Services::prefs().SetInt("LargeText", value ? 1 : 0);
}
