/*
 * Checks which clip the sound components play, on which source and how loudly. The builders
 * assemble an object between BeginBuild and EndBuild, so its fields are filled before its
 * components wake; Audio then records what is played, and PlayedOn picks out one source by name.
 * The tests change indices, random seeds, volume settings and scenes, or leave lists and sources
 * out, in which case each kind of lack is logged once however often a sound is asked for.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "feedback/SoundController.h"
#include "feedback/SoundManager.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"

namespace {

// Names the clips prefix_0, prefix_1 and so on, so a recorded name tells both the list and the
// index it came from. A count of 0 gives an empty list.
std::vector<AudioClipPtr> Clips(const std::string& prefix, int count) {
    std::vector<AudioClipPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(GetClip(prefix + "_" + std::to_string(i)));
    return out;
}

// The sound manager as a scene authors it: three child sources and the clip lists, woken
// together when the build ends.
SoundManager* BuildSoundManager(int loops, int clicks, int others,
                                const std::function<void(SoundManager&)>& tweak = {}) {
    // Outside a build a component can wake as soon as it is added, which here would be before its
    // sources and clips are set.
    World::Get().BeginBuild();
    auto* o = GameObject::Create("SoundManager");
    auto* sm = o->AddComponent<SoundManager>();
    auto source = [&](const char* name, bool loop) {
        auto* s = GameObject::Create(name, o)->AddComponent<AudioSource>();
        s->loop(loop);
        return s;
    };
    sm->loop = source("Loop", true);
    sm->audio1Shot = source("OneShot", false);
    sm->Other1Shot = source("OtherOneShot", false);
    sm->loopsounds = Clips("loop", loops);
    sm->clicksounds = Clips("click", clicks);
    sm->OtherSounds = Clips("other", others);
    // Runs last before waking, so a test can replace anything set above, even with null.
    if (tweak) tweak(*sm);
    World::Get().EndBuild();
    return sm;
}

// Matches the name of the source's object and keeps the order of play.
std::vector<PlayedSound> PlayedOn(const std::string& source) {
    std::vector<PlayedSound> out;
    for (const auto& p : Audio::played())
        if (p.source == source) out.push_back(p);
    return out;
}

}  // namespace

class SoundManagerTest : public EngineFixture {};

TEST_F(SoundManagerTest, IndicesWrapIntoTheirLists) {
    struct Case {
        const char* what;
        void (SoundManager::*play)(int);
        // An index wraps by the list's length: 9 of 8 gives 1 and 7 of 3 gives 1. Negative ones
        // count back from the end, so -1 of 3 gives 2 and -17 of 8 gives 7, where a plain % in C++
        // would leave -1.
        int index;
        const char* clip;
        // Effects and clicks are both expected on OneShot; OtherOneShot plays neither.
        const char* source;
    } cases[] = {
        {"effect 9 of 8", &SoundManager::PlayOtherSound, 9, "other_1", "OneShot"},
        {"effect in range", &SoundManager::PlayOtherSound, 5, "other_5", "OneShot"},
        {"loop 7 of 3", &SoundManager::PlayLoopSound, 7, "loop_1", "Loop"},
        {"click 4 of 3", &SoundManager::PlayClickSound, 4, "click_1", "OneShot"},
        {"negative click", &SoundManager::PlayClickSound, -1, "click_2", "OneShot"},
        {"negative effect", &SoundManager::PlayOtherSound, -17, "other_7", "OneShot"},
    };
    SoundManager* sm = BuildSoundManager(3, 3, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves exactly one record per case, so index 0 below is this case's sound.
        Audio::ClearPlayed();
        (sm->*c.play)(c.index);
        ASSERT_EQ(Audio::played().size(), 1u);
        EXPECT_EQ(Audio::played()[0].clip, c.clip);
        EXPECT_EQ(Audio::played()[0].source, c.source);
    }
    // The one-shot cases that ran after the loop case did not replace or stop the looping clip.
    EXPECT_EQ(sm->loop->clip()->name, "loop_1");
    EXPECT_TRUE(sm->loop->isPlaying());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SoundManagerTest, RandomClicksComeFromTheClickList) {
    SoundManager* one = BuildSoundManager(1, 1, 1);
    for (int i = 0; i < 30; ++i) one->PlayClickSound();
    for (const auto& p : PlayedOn("OneShot")) EXPECT_EQ(p.clip, "click_0");
    EXPECT_EQ(PlayedOn("OneShot").size(), 30u);

    Engine::Reset();
    // Both managers name their source OneShot, so the first one's 30 sounds must go before the
    // second is judged.
    Audio::ClearPlayed();
    SoundManager* three = BuildSoundManager(1, 3, 1);
    std::set<std::string> heard;
    // If the three clips are equally likely, the chance that 100 draws miss one of them is about 1
    // in 10 to the 17th.
    for (int i = 0; i < 100; ++i) three->PlayClickSound();
    for (const auto& p : PlayedOn("OneShot")) heard.insert(p.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"click_0", "click_1", "click_2"}));
}

TEST_F(SoundManagerTest, TheLoopStartsBeforeTheFirstFrame) {
    SoundManager* sm = BuildSoundManager(3, 1, 1, [](SoundManager& s) {
        // Past the end of three loops on purpose: 4 wraps to 1, hence loop_1 below.
        s.initialLoopSoundIndex = 4;
        s.PlayLoopSoundOnAwake = false;  // read by nothing: the loop starts anyway
    });
    // Waking the manager does not play anything yet; the loop begins with the first frame.
    EXPECT_TRUE(PlayedOn("Loop").empty());
    Frames(1);
    auto loops = PlayedOn("Loop");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].clip, "loop_1");
    EXPECT_TRUE(loops[0].loop);
    EXPECT_TRUE(sm->loop->isPlaying());
    Frames(5);
    // Later frames must not start the loop again.
    EXPECT_EQ(PlayedOn("Loop").size(), 1u);
}

TEST_F(SoundManagerTest, ARandomStartPicksEveryLoopOverSeveralRuns) {
    std::set<std::string> started;
    // Each run makes a single random pick, so it takes many runs to see all loops. The fixed seeds
    // make every test run pick the same ones.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Engine::Reset();
        Audio::ClearPlayed();
        Random::InitState(seed);
        BuildSoundManager(3, 1, 1, [](SoundManager& s) {
            s.PlayLoopSoundRandom = true;
            // If the random flag were ignored, this index would give loop_0 in all 30 runs.
            s.initialLoopSoundIndex = 0;
        });
        Frames(1);
        auto loops = PlayedOn("Loop");
        ASSERT_EQ(loops.size(), 1u);
        started.insert(loops[0].clip);
    }
    EXPECT_EQ(started, (std::set<std::string>{"loop_0", "loop_1", "loop_2"}));
}

TEST_F(SoundManagerTest, VolumesFollowTheSettings) {
    // Stored before the build, so the manager has to pick the volumes up by itself as it wakes.
    Settings::soundVolume(0.3f);
    Settings::musicVolume(0.6f);
    // Eleven effects keep index 9, used below, within the list.
    SoundManager* sm = BuildSoundManager(1, 1, 11);
    EXPECT_FLOAT_EQ(sm->loop->volume(), 0.6f);
    EXPECT_FLOAT_EQ(sm->audio1Shot->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sm->Other1Shot->volume(), 0.3f);

    // The settings panel writes the slider, then asks the manager to apply it.
    Settings::soundVolume(0.0f);
    sm->SoundSettingsChange();
    sm->PlayClickSound();
    sm->PlayOtherSound(9);
    auto shots = PlayedOn("OneShot");
    // Silenced sounds are still played, at volume 0, so both are on record.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(sm->Other1Shot->volume(), 0.0f);
    // The music volume is a setting of its own and is not touched by silencing the effects.
    EXPECT_FLOAT_EQ(sm->loop->volume(), 0.6f);

    Settings::musicVolume(0.0f);
    sm->SoundSettingsChange();
    EXPECT_FLOAT_EQ(sm->loop->volume(), 0.0f);
}

TEST_F(SoundManagerTest, SurvivesSceneLoadsWithItsLoopPlaying) {
    SceneManager::Register("Menu", [] { BuildSoundManager(2, 1, 1); });
    SceneManager::Register("Board", [] { GameObject::Create("Board"); });
    SceneManager::LoadNow("Menu");
    Frames(1);
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);

    SceneManager::LoadScene("Board");
    // The load is only requested above; frames have to run before Board is the active scene.
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Board");
    // The same pointer shows that the manager was carried over and not built again, and the single
    // loop record below that its music was not restarted.
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_TRUE(sm->loop->isPlaying());
    EXPECT_EQ(PlayedOn("Loop").size(), 1u);
    SoundManager::Click();
    SoundManager::Other(1);
    // The static helpers go through Instance, so they still reach the manager from the scene that
    // is gone.
    EXPECT_EQ(PlayedOn("OneShot").size(), 2u);
}

TEST_F(SoundManagerTest, WithoutASoundManagerTheHelpersDoNothing) {
    // A scene without a manager is a normal case: the helpers find no instance, and return without
    // logging an error.
    GameObject::Create("Board");
    SoundManager::Click();
    SoundManager::Other(3);
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SoundManagerTest, EmptyListsAndMissingSourcesReportOnceAndPlayNothing) {
    SoundManager* sm = BuildSoundManager(0, 0, 0);
    Frames(1);  // starts the loop from an empty list
    // Repeats every request, so that counts of 1 below prove a report is made once and not per
    // call.
    for (int i = 0; i < 3; ++i) {
        sm->PlayClickSound();
        sm->PlayOtherSound(2);
        sm->PlayLoopSound(1);
    }
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_EQ(log.Count("no click sounds"), 1);
    EXPECT_EQ(log.Count("no effect sounds"), 1);
    EXPECT_EQ(log.Count("no loop sounds"), 1);

    Engine::Reset();
    SoundManager* silent = BuildSoundManager(1, 1, 1, [](SoundManager& s) {
        // The clip lists are filled this time, so the missing sources are all that can stop the
        // sounds.
        s.loop = nullptr;
        s.audio1Shot = nullptr;
        s.Other1Shot = nullptr;
    });
    Frames(1);
    silent->PlayClickSound();
    silent->PlayOtherSound(0);
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_EQ(log.Count("no audio source"), 3);  // the loop, the clicks and the effects, once each
}

class SoundControllerTest : public EngineFixture {
protected:
    SoundController* Build() {
        World::Get().BeginBuild();
        auto* o = GameObject::Create("Board");
        auto* sc = o->AddComponent<SoundController>();
        // The source sits on a child named Pops, the name by which the tests find its sounds.
        sc->AudioSource = GameObject::Create("Pops", o)->AddComponent<AudioSource>();
        sc->Sound1 = Clips("pop", 4);
        World::Get().EndBuild();
        return sc;
    }
};

TEST_F(SoundControllerTest, PlaysRandomPopsFromTheGivenList) {
    SoundController* sc = Build();
    std::set<std::string> heard;
    // With four equally likely clips, 100 draws miss one of them about once in 10 to the 12th.
    for (int i = 0; i < 100; ++i) sc->playSoundRandom(sc->Sound1);
    for (const auto& p : PlayedOn("Pops")) heard.insert(p.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"pop_0", "pop_1", "pop_2", "pop_3"}));
    EXPECT_EQ(PlayedOn("Pops").size(), 100u);

    Audio::ClearPlayed();
    // The list comes from the caller; the controller's own Sound1 is not consulted.
    sc->playSoundRandom({GetClip("only")});
    sc->PlaySound(GetClip("chosen"));
    auto played = PlayedOn("Pops");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "only");
    EXPECT_EQ(played[1].clip, "chosen");

    sc->playSoundRandom({});
    sc->playSoundRandom({});
    EXPECT_EQ(PlayedOn("Pops").size(), 2u);
    // Two calls with an empty list, one report.
    EXPECT_EQ(log.Count("no sounds to play"), 1);
}

TEST_F(SoundControllerTest, TakesTheSoundVolumeOnlyWhenEnabled) {
    Settings::soundVolume(0.5f);
    SoundController* sc = Build();
    EXPECT_FLOAT_EQ(sc->AudioSource->volume(), 0.5f);

    Settings::soundVolume(0.2f);
    // A changed setting does not reach a controller that is already enabled.
    EXPECT_FLOAT_EQ(sc->AudioSource->volume(), 0.5f);
    // Switching the object off and on enables the component again, and that is when it reads the
    // setting.
    sc->gameObject()->SetActive(false);
    sc->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(sc->AudioSource->volume(), 0.2f);
}
