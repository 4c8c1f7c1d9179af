// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed): chunks made from
// the synthesised sounds, channels owned by sources, volumes and stopping.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "content/GameArtwork.h"
#include "platform/desktop/MixerAudio.h"
#include "support/EngineFixture.h"

// Installs a MixerAudio behind Audio and keeps a plain pointer to it, so tests can drive sources
// through the engine and then look at SDL_mixer's channels directly.
class DesktopAudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SDL reads this when the audio device is opened, so it has to be set first.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Skipping leaves SetUp here, but TearDown still runs; opened_ tells it whether there is a
        // device to close.
        if (!MixerAudio::OpenDevice()) GTEST_SKIP() << "no dummy audio driver";
        opened_ = true;
        Content::WireArtwork();
        auto mixer = std::make_unique<MixerAudio>();
        // Taken before the move, which empties the unique_ptr. It is valid until TearDown replaces
        // the backend.
        mixer_ = mixer.get();
        Audio::SetBackend(std::move(mixer));
    }
    void TearDown() override {
        Engine::Reset();  // sources go before the mixer
        Audio::SetBackend(nullptr);
        // The device closes last, after the sources and the mixer that use it are gone.
        if (opened_) MixerAudio::CloseDevice();
        unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
    AudioSource* Source(const std::string& name, const std::string& clip, bool loop) {
        AudioSource* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip(GetClip(clip, 1.0f));
        s->loop(loop);
        return s;
    }
    // Channels that play `chunk`.
    int Playing(Mix_Chunk* chunk) {
        // Both tests are needed: Mix_GetChunk still returns a channel's last chunk after it has
        // finished.
        int n = 0;
        for (int ch = 0; ch < MixerAudio::kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) ++n;
        return n;
    }
    bool opened_ = false;
    MixerAudio* mixer_ = nullptr;
};

TEST_F(DesktopAudioTest, ClipsBecomeChunksOnceAndUnknownNamesStaySilent) {
    Mix_Chunk* pop = mixer_->Chunk(*GetClip("pop_0"));
    ASSERT_NE(pop, nullptr);
    EXPECT_GT(pop->alen, 1000u);
    // The same pointer shows that the chunk was kept and not made a second time.
    EXPECT_EQ(mixer_->Chunk(*GetClip("pop_0")), pop);
    Mix_Chunk* note = mixer_->Chunk(*GetClip("note_60", 0.5f));
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note, pop);
    LogCapture capture;
    EXPECT_EQ(mixer_->Chunk(*GetClip("no_such_sound")), nullptr);
    EXPECT_EQ(mixer_->Chunk(*GetClip("note_x")), nullptr);
    EXPECT_EQ(mixer_->Chunk(*GetClip("no_such_sound")), nullptr);
    // The name was asked for twice but logged once, because the failure is remembered.
    EXPECT_EQ(capture.Count("no_such_sound"), 1);
    // Two real chunks, pop_0 and note_60, plus two remembered failures, no_such_sound and note_x.
    EXPECT_EQ(mixer_->chunkCount(), 4u);
}

TEST_F(DesktopAudioTest, LoopsKeepTheirChannelFollowVolumeAndStop) {
    AudioSource* music = Source("Music", "music_loop", true);
    Mix_Chunk* chunk = mixer_->Chunk(*music->clip());
    ASSERT_NE(chunk, nullptr);
    music->volume(0.5f);
    music->Play();
    ASSERT_EQ(Playing(chunk), 1);
    int ch = -1;
    for (int i = 0; i < MixerAudio::kChannels; ++i)
        if (Mix_Playing(i) && Mix_GetChunk(i) == chunk) ch = i;
    // A volume of -1 only asks for the current value. With the mixer's maximum of 128, half is 64
    // and the quarter below is 32, which a playing loop must take up without a new Play.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    music->volume(0.25f);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 4);
    // Playing again restarts on one channel, not two.
    music->Play();
    EXPECT_EQ(Playing(chunk), 1);

    // One-shots mix alongside on other channels and do not take the loop's channel.
    AudioSource* sfx = Source("Sfx", "click_0", false);
    for (int i = 0; i < 5; ++i) sfx->PlayOneShot(GetClip("click_0"), 0.8f);
    EXPECT_EQ(Playing(chunk), 1);

    music->Stop();
    EXPECT_EQ(Playing(chunk), 0);
    // A source that goes away stops its sound.
    music->Play();
    ASSERT_EQ(Playing(chunk), 1);
    Destroy(music->gameObject());
    // Destroy only marks the object; the flush removes it, and its sound must end with it.
    World::Get().FlushDestroyed();
    EXPECT_EQ(Playing(chunk), 0);
}

TEST_F(DesktopAudioTest, DisablingALoopingSourceStopsIt) {
    AudioSource* music = Source("Music", "music_loop", true);
    Mix_Chunk* chunk = mixer_->Chunk(*music->clip());
    music->Play();
    ASSERT_EQ(Playing(chunk), 1);
    music->gameObject()->SetActive(false);
    EXPECT_EQ(Playing(chunk), 0);
}
