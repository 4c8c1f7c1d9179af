/*
 * Holds looping sources asked for before a backend is attached and starts them when it comes; from
 * then on calls pass through, or do nothing if null was attached.
 */
#include "platform/desktop/DeferredAudio.h"

#include <utility>

void DeferredAudio::Attach(std::unique_ptr<AudioBackend> backend) {
    attached_ = true;
    backend_ = std::move(backend);
    std::set<AudioSource*> loops;
    loops.swap(waitingLoops_);
    if (!backend_) return;
    for (AudioSource* s : loops)
        if (s->isPlaying() && s->loop()) backend_->Play(*s);
}

void DeferredAudio::Play(AudioSource& source) {
    if (attached_) {
        if (backend_) backend_->Play(source);
        return;
    }
    // A source played again without looping leaves the waiting set, so Attach does not act on its
    // older request.
    if (source.loop())
        waitingLoops_.insert(&source);
    else
        waitingLoops_.erase(&source);
}

void DeferredAudio::Stop(AudioSource& source) {
    waitingLoops_.erase(&source);
    if (backend_) backend_->Stop(source);
}

void DeferredAudio::PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) {
    if (backend_) backend_->PlayOneShot(source, clip, volume);
}

void DeferredAudio::VolumeChanged(AudioSource& source) {
    if (backend_) backend_->VolumeChanged(source);
}

void DeferredAudio::SourceGone(AudioSource& source) {
    // The set holds plain pointers, so a source must leave it before it dies.
    waitingLoops_.erase(&source);
    if (backend_) backend_->SourceGone(source);
}
