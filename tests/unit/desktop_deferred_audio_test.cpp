// Sounds asked for before the audio device opens: loops still playing start when it opens,
// stopped or gone ones do not, one-shots from before are dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/DeferredAudio.h"
#include "support/EngineFixture.h"

namespace {

// Stands in for the real device and writes each play, stop and one-shot to a log. Volume changes
// and vanished sources are left out, so the expected logs hold only what starts or stops a sound.
struct Calls : AudioBackend {
    // Borrowed from the fixture, whose TearDown drops the backend before the vector is destroyed.
    std::vector<std::string>* log;
    explicit Calls(std::vector<std::string>* l) : log(l) {}
    void Play(AudioSource& s) override { log->push_back("play " + s.clip()->name); }
    void Stop(AudioSource& s) override { log->push_back("stop " + s.clip()->name); }
    void PlayOneShot(AudioSource&, const AudioClip& c, float) override {
        log->push_back("shot " + c.name);
    }
    void VolumeChanged(AudioSource&) override {}
    void SourceGone(AudioSource&) override {}
};

class DeferredAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto d = std::make_unique<DeferredAudio>();
        // Kept because Attach is called on the deferred backend itself after Audio has taken
        // ownership of it.
        deferred_ = d.get();
        Audio::SetBackend(std::move(d));
    }
    void TearDown() override {
        Engine::Reset();
        Audio::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    AudioSource* Source(const std::string& clip, bool loop) {
        AudioSource* s = GameObject::Create(clip)->AddComponent<AudioSource>();
        s->clip(GetClip(clip));
        s->loop(loop);
        return s;
    }
    DeferredAudio* deferred_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(DeferredAudioTest, LoopsStillPlayingStartWhenTheDeviceOpens) {
    Source("music_loop", true)->Play();
    AudioSource* stopped = Source("whoosh", true);
    stopped->Play();
    stopped->Stop();
    // This loop is never stopped, so only the loss of its source can cancel it.
    AudioSource* gone = Source("spin_tick", true);
    gone->Play();
    Destroy(gone->gameObject());
    Engine::Frame(1.0f / 60.0f);  // destruction lands at the end of the frame
    AudioSource* click = Source("click_0", false);
    // A plain Play on a source that does not loop is dropped just like a one-shot; only loops wait
    // for the device.
    click->Play();
    click->PlayOneShot(GetClip("pop_0"));
    EXPECT_FALSE(deferred_->attached());

    deferred_->Attach(std::make_unique<Calls>(&log_));
    // The cancelled loops leave no trace either: the new backend gets no stop for a sound it never
    // started.
    EXPECT_EQ(log_, std::vector<std::string>{"play music_loop"});
    // From now on everything goes straight through.
    click->PlayOneShot(GetClip("pop_1"));
    click->Play();
    EXPECT_EQ(log_, (std::vector<std::string>{"play music_loop", "shot pop_1", "play click_0"}));
}

TEST_F(DeferredAudioTest, WithoutADeviceEverythingStaysSilent) {
    Source("music_loop", true)->Play();
    deferred_->Attach(nullptr);
    // Attaching null still settles the matter, so attached() means the question of a device is
    // answered, not that there is one.
    EXPECT_TRUE(deferred_->attached());
    Source("click_0", false)->Play();  // nothing to reach, nothing breaks
    EXPECT_TRUE(log_.empty());
}

}  // namespace
