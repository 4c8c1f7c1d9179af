#pragma once
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Singleton.h"

// The one global sound player: the background loop and the one-shot clicks and effects,
// at the volumes of the player's settings. Its object survives scene loads, so the loop
// plays on while screens change.
//
// Effect sounds by index: 0 inbox gift claimed, 2 the wheel starts, 3 inbox claim refused,
// 5 daily gift claimed, 7 a scale effect grows, 8 spin or daily gift refused, 9 level
// complete or a good spot in the runner, 10 a bad spot in the runner.
class SoundManager : public Singleton<SoundManager> {
public:
    AudioSource* loop = nullptr;        // the background loop, at the music volume
    AudioSource* audio1Shot = nullptr;  // every click and effect, at the sound volume
    AudioSource* Other1Shot = nullptr;  // second one-shot source, at the sound volume
    std::vector<AudioClipPtr> loopsounds;
    std::vector<AudioClipPtr> clicksounds;
    std::vector<AudioClipPtr> OtherSounds;
    bool PlayLoopSoundOnAwake = false;  // authored; the loop starts before the first frame anyway
    bool PlayLoopSoundRandom = false;
    int initialLoopSoundIndex = 0;

    // Indices wrap around their list.
    void PlayLoopSound(int index);
    void SoundSettingsChange();
    void PlayClickSound(int index);
    void PlayClickSound();  // a random click
    void PlayOtherSound(int index);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The button click and an effect through the current sound manager; nothing when the
    // loaded scenes have none.
    static void Click();
    static void Other(int index);

private:
    // The clip at `index` wrapped into `clips`, or null (logged once per list) when the list
    // or the source is missing.
    AudioClipPtr Pick(const std::vector<AudioClipPtr>& clips, int index, const AudioSource* source,
                      const char* what, bool& reported);

    bool loopReported_ = false;
    bool clickReported_ = false;
    bool otherReported_ = false;
};
