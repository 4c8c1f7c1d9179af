/*
 * Turns a preset into a count and plays it as a coroutine on this component, so the gaps do not
 * hold up a frame. Presets started close together run side by side and their vibrations mix.
 */
#include "feedback/Haptics.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Vibration.h"
#include "state/Settings.h"

namespace {
constexpr float kGap = 0.2f;  // seconds before each vibration
}

void Haptics::SelectionButton() {
    StartCoroutine(Startvibrate(1));
}
void Haptics::SuccessButton() {
    StartCoroutine(Startvibrate(5));
}
void Haptics::WarningButton() {}
void Haptics::FailureButton() {
    StartCoroutine(Startvibrate(3));
}
void Haptics::RigidButton() {}
void Haptics::SoftButton() {}
void Haptics::LightButton() {}
void Haptics::MediumButton() {}
void Haptics::HeavyButton() {}

Routine Haptics::Startvibrate(int count) {
    // Read once as the pattern begins; switching the setting off midway does not cut it short.
    if (!Settings::isHapticsOn()) co_return;
    for (int i = 0; i < count; ++i) {
        // The wait comes first, so even a single vibration lags by 0.2 s, and the fifth comes
        // after about 1 s.
        co_await Wait::Seconds(kGap);
        try {
            Handheld::Vibrate();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Vibration failed: ") + e.what());
            // One failure ends the pattern, so it is logged once and not for each remaining
            // vibration.
            co_return;
        } catch (...) {
            Debug::LogError("Vibration failed");
            co_return;
        }
    }
}

void Haptics::Awake() {
    Time::timeScale(1.0f);
}

Haptics* Haptics::On(GameObject* object) {
    if (!object) return nullptr;
    if (Haptics* h = object->GetComponent<Haptics>()) return h;
    return object->AddComponent<Haptics>();
}
