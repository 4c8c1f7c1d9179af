/*
 * Every request to play goes through one picker, which wraps the index and turns an empty list or
 * a missing source into null, so callers test only the clip. Volumes are copied from the settings
 * at enabling and whenever SoundSettingsChange is called; code that changes a setting has to call
 * it for the change to be heard at once.
 */
#include "feedback/SoundManager.h"

#include <fmt/format.h>

#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "state/Settings.h"

namespace {
int Wrap(int index, int size) {
    // The remainder keeps the sign of the index, so negatives are shifted up: with size 4, -1
    // stays -1 and becomes 3, while 5 becomes 1. The size must be above 0.
    int r = index % size;
    return r < 0 ? r + size : r;
}
}  // namespace

AudioClipPtr SoundManager::Pick(const std::vector<AudioClipPtr>& clips, int index,
                                const AudioSource* source, const char* what, bool& reported) {
    // This test keeps Wrap from dividing by 0, and a non-null result also tells the caller that
    // its source exists.
    if (clips.empty() || !source) {
        if (!reported) {
            Debug::LogError(
                fmt::format("SoundManager: no {} to play", clips.empty() ? what : "audio source"));
            // The flag is the caller's own, so a report about one list does not silence another.
            reported = true;
        }
        return nullptr;
    }
    return clips[Wrap(index, static_cast<int>(clips.size()))];
}

void SoundManager::PlayLoopSound(int index) {
    AudioClipPtr clip = Pick(loopsounds, index, loop, "loop sounds", loopReported_);
    if (!clip) return;
    loop->clip(clip);
    loop->Play();
}

void SoundManager::SoundSettingsChange() {
    if (loop) loop->volume(Settings::musicVolume());
    const float sound = Settings::soundVolume();
    if (audio1Shot) audio1Shot->volume(sound);
    if (Other1Shot) Other1Shot->volume(sound);
}

void SoundManager::PlayClickSound(int index) {
    AudioClipPtr clip = Pick(clicksounds, index, audio1Shot, "click sounds", clickReported_);
    if (clip) audio1Shot->PlayOneShot(clip);
}

void SoundManager::PlayClickSound() {
    // With an empty list the range is 0 to 0; the number drawn does not matter, as Pick looks for
    // emptiness before it uses the index.
    PlayClickSound(Random::Range(0, static_cast<int>(clicksounds.size())));
}

void SoundManager::PlayOtherSound(int index) {
    AudioClipPtr clip = Pick(OtherSounds, index, audio1Shot, "effect sounds", otherReported_);
    if (clip) audio1Shot->PlayOneShot(clip);
}

void SoundManager::Awake() {
    DontDestroyOnLoad(gameObject());
}

void SoundManager::OnEnable() {
    SoundSettingsChange();
}

void SoundManager::Start() {
    if (PlayLoopSoundRandom) {
        PlayLoopSound(Random::Range(0, static_cast<int>(loopsounds.size())));
    } else {
        PlayLoopSound(initialLoopSoundIndex);
    }
}

void SoundManager::Click() {
    if (SoundManager* s = Instance()) s->PlayClickSound();
}

void SoundManager::Other(int index) {
    if (SoundManager* s = Instance()) s->PlayOtherSound(index);
}
