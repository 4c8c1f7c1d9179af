/*
 * Plays clips as one-shots through one source, whose volume is set at enabling. For random picks,
 * an empty list or a missing source is logged once per component and then passed over.
 */
#include "feedback/SoundController.h"

#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "state/Settings.h"

void SoundController::playSoundRandom(const std::vector<AudioClipPtr>& Sound) {
    if (Sound.empty() || !AudioSource) {
        if (!reported_) {
            Debug::LogError(Sound.empty() ? "SoundController: no sounds to play"
                                          : "SoundController: no audio source");
            reported_ = true;
        }
        return;
    }
    const int r = Random::Range(0, 500);
    // The remainder brings the draw into the list: 7 with 3 clips gives clip 1. The empty test
    // above keeps the divisor from being 0.
    AudioSource->PlayOneShot(Sound[static_cast<size_t>(r) % Sound.size()]);
}

void SoundController::PlaySound(AudioClipPtr audioClip) {
    if (AudioSource) AudioSource->PlayOneShot(std::move(audioClip));
}

void SoundController::OnEnable() {
    if (AudioSource) AudioSource->volume(Settings::soundVolume());
}
