#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

// A sound by name. The backend turns the name into synthesised samples.
struct AudioClip {
    std::string name;
    float length = 0.5f;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;
AudioClipPtr GetClip(const std::string& name, float length = 0.5f);

class AudioSource;

// Where sounds go: the desktop mixer, or a recorder headless.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioSource& source) = 0;  // the source's clip, looping if set
    virtual void Stop(AudioSource& source) = 0;
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
    virtual void SourceGone(AudioSource& source) = 0;
};

// Every sound played, for tests and the scripted player.
struct PlayedSound {
    std::string clip;
    std::string source;  // object name of the source
    float volume;
    bool loop;
    double time;
};

class Audio {
public:
    static AudioBackend& backend();
    static void SetBackend(std::unique_ptr<AudioBackend> b);  // nullptr: the recorder
    static const std::vector<PlayedSound>& played();
    static void ClearPlayed();
    static void Record(const PlayedSound& s);
};

class AudioSource : public Component {
public:
    ~AudioSource() override;
    AudioClipPtr clip() const { return clip_; }
    void clip(AudioClipPtr c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void loop(bool l) { loop_ = l; }
    float volume() const { return volume_; }
    void volume(float v);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool p) { playOnAwake_ = p; }
    bool isPlaying() const { return playing_; }
    void Play();
    void Stop();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void OnDisable() override;

private:
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = false;
    bool playing_ = false;
};
