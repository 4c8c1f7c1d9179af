#pragma once
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

// A board's own sound player: one random pop out of the board's list per press.
class SoundController : public Component {
public:
    std::vector<AudioClipPtr> Sound1;      // the board's pop sounds
    ::AudioSource* AudioSource = nullptr;  // plays them, at the sound volume

    // Plays one clip of `Sound`, picked at random, once.
    void playSoundRandom(const std::vector<AudioClipPtr>& Sound);
    void PlaySound(AudioClipPtr audioClip);

    // Takes the sound volume; a later change reaches the source at its next enabling.
    void OnEnable() override;

private:
    bool reported_ = false;
};
