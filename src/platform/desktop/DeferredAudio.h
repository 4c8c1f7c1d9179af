#pragma once
#include <memory>
#include <set>

#include "platform/engine/Audio.h"

// The audio backend while the device is still closed: the device opens after the first frame
// is on screen (opening it can take a tenth of a second), so sounds asked for before then
// wait here. Loops that are still playing when the real backend arrives start on it; one-shots
// from those first frames are dropped, as a late click would sound wrong.
class DeferredAudio : public AudioBackend {
public:
    // From now on every call goes to `backend` (null: sounds stay silent).
    void Attach(std::unique_ptr<AudioBackend> backend);
    bool attached() const { return attached_; }

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) override;
    void VolumeChanged(AudioSource& source) override;
    void SourceGone(AudioSource& source) override;

private:
    bool attached_ = false;
    std::unique_ptr<AudioBackend> backend_;
    std::set<AudioSource*> waitingLoops_;
};
