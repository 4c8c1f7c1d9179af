#include "menus/PlayerData_Settings.h"

#include "feedback/SoundManager.h"
#include "notifications/NotificationReciveChecking.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/sdk/LocalNotifications.h"
#include "state/Settings.h"

void PlayerData_Settings::OnEnable() {
    // Before any press can reach a slider: a slider that still showed 0 would store 0 for
    // its volume at the first touch, and the other slider's 0 with it.
    ApplyVolume();
}

void PlayerData_Settings::Start() {
    ApplyOnConsentCLick();
    ApplyOnVibrationsCLick();
    ApplyOnNotificationCLick();
    ApplyComfort();
}

void PlayerData_Settings::onConsentCLick() {
    SoundManager::Click();
    Settings::isCCPA_GDPR(!Settings::isCCPA_GDPR());
    ApplyOnConsentCLick();
}

void PlayerData_Settings::onVibrationCLick() {
    SoundManager::Click();
    Settings::isHapticsOn(!Settings::isHapticsOn());
    ApplyOnVibrationsCLick();
}

void PlayerData_Settings::onNotificationsCLick() {
    SoundManager::Click();
    Settings::isNotifications(!Settings::isNotifications());
    ApplyOnNotificationCLick();
    if (!Settings::isNotifications()) CancelScheduledNotifications();
}

void PlayerData_Settings::ApplyOnConsentCLick() {
    SoundManager::Click();
    ShowPair(ConsentToggle, Settings::isCCPA_GDPR());
}

void PlayerData_Settings::ApplyOnVibrationsCLick() {
    ShowPair(vibrationsToggle, Settings::isHapticsOn());
}

void PlayerData_Settings::ApplyOnNotificationCLick() {
    ShowPair(notificationToggle, Settings::isNotifications());
}

void PlayerData_Settings::SoundSettingsChange() {
    StoreVolumes();
    if (SoundManager* s = SoundManager::Instance()) s->SoundSettingsChange();
    // The icons follow the sliders at once: a slider dragged to 0 shows the muted icon
    // while the panel is still open, not only after it closes.
    applyVolumIcons();
}

void PlayerData_Settings::ApplyVolume() {
    if (music) {
        music->SetValueWithoutNotify(Settings::musicVolume());
        shownMusic_ = music->value();
    }
    if (sounds) {
        sounds->SetValueWithoutNotify(Settings::soundVolume());
        shownSound_ = sounds->value();
    }
    applyVolumIcons();
}

void PlayerData_Settings::applyVolumIcons() {
    if (musicFx) musicFx->sprite(musicToggle[Settings::musicVolume() > 0 ? 0 : 1]);
    if (soundFx) soundFx->sprite(soundToggle[Settings::soundVolume() > 0 ? 0 : 1]);
}

void PlayerData_Settings::OnCloseButtonClick() {
    StoreVolumes();
    applyVolumIcons();
    SoundManager::Click();
    SceneManager::LoadScene("MainMenu");
}

void PlayerData_Settings::CancelScheduledNotifications() {
    if (NotificationReciveChecking* intake = NotificationReciveChecking::Instance()) {
        intake->RemoveNotification();
        return;
    }
    // The settings screen carries no intake of its own (its start would take in the opening
    // notification again); the service cancels the same way the intake does.
    try {
        LocalNotifications::service().CancelAllScheduledNotifications();
    } catch (...) {
    }
}

void PlayerData_Settings::ShowPair(const std::array<GameObject*, 2>& pair, bool on) {
    if (pair[0]) pair[0]->SetActive(on);
    if (pair[1]) pair[1]->SetActive(!on);
}

// Only a slider the player moved is stored: one that still shows what it took from the store
// writes nothing, not even that value clamped to the slider's range.
void PlayerData_Settings::StoreVolumes() {
    const bool musicMoved = music && music->value() != shownMusic_;
    const bool soundMoved = sounds && sounds->value() != shownSound_;
    if (musicMoved && soundMoved)
        Settings::Volumes(music->value(), sounds->value());
    else if (musicMoved)
        Settings::musicVolume(music->value());
    else if (soundMoved)
        Settings::soundVolume(sounds->value());
    if (music) shownMusic_ = music->value();
    if (sounds) shownSound_ = sounds->value();
}

void PlayerData_Settings::OnComfortOpenClick() {
    SoundManager::Click();
    ApplyComfort();
    if (comfortCard) comfortCard->SetActive(true);
    if (screenBack) screenBack->interactable(false);
}

void PlayerData_Settings::OnComfortCloseClick() {
    SoundManager::Click();
    if (comfortCard) comfortCard->SetActive(false);
    if (screenBack) screenBack->interactable(true);
}

void PlayerData_Settings::onReducedMotionClick() {
    SoundManager::Click();
    // The first choice is the opposite of what shows, whether that came from the system.
    Settings::isReducedMotion(!Settings::isReducedMotion());
    ApplyComfort();
}

void PlayerData_Settings::onColourBlindClick() {
    SoundManager::Click();
    Settings::isColourBlindHelp(!Settings::isColourBlindHelp());
    ApplyComfort();
}

void PlayerData_Settings::onLargeTextClick() {
    SoundManager::Click();
    Settings::isLargeText(!Settings::isLargeText());
    ApplyComfort();
}

void PlayerData_Settings::ApplyComfort() {
    ShowPair(reducedMotionToggle, Settings::isReducedMotion());
    ShowPair(colourBlindToggle, Settings::isColourBlindHelp());
    ShowPair(largeTextToggle, Settings::isLargeText());
}
