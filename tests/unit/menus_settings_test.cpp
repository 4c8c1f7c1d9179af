/*
 * Loads the registered scenes by name and plays through the settings panel, the privacy screen and
 * the tracking step. Input arrives as pointer, key or button events, frames are run so the scene
 * can react, and the outcome is read from the stored settings, the visible widgets, the played
 * sounds and the active scene. Stored values have to be set before a scene is loaded, since the
 * panel reads them while opening. Where the number of writes matters, a commit log is installed
 * after the preparation, so it records only what the panel itself saves.
 */
#include "app/SceneDump.h"
#include "feedback/SoundManager.h"
#include "menus/ATTChecker.h"
#include "menus/PlayerData_Settings.h"
#include "menus/PrivacyPolicy.h"
#include "platform/engine/Input.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/UI.h"
#include "scenes/Common.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"
#include "support/CommitLog.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

namespace {

// The game's own scenes with the sound manager that the launch scene would have left.
class SettingsScreenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registration has to precede the first LoadNow by name. The sound manager then gets a
        // frame of its own before a test opens a scene.
        RegisterAllScenes();
        Build([] { Common::AuthorSoundManager(); });
        Frames(1);
        Settings::isCCPA_GDPR(true);
    }
    PlayerData_Settings* Open() {
        SceneManager::LoadNow("SettingsScene");
        // Cleared between the load and the first frame, so the played list holds just what that
        // frame and later ones add.
        Audio::ClearPlayed();
        Frames(1);
        return FindObjectOfType<PlayerData_Settings>(false);
    }
    static Button* Switch(const std::string& row) {
        return FindPath("Canvas/Panel/" + row + "/Switch")->GetComponent<Button>();
    }
    // Which look of the row's switch shows: "On", "Off", or "both"/"none" when broken.
    static std::string Shown(const std::string& row) {
        const bool on = FindPath("Canvas/Panel/" + row + "/Switch/On")->activeSelf();
        const bool off = FindPath("Canvas/Panel/" + row + "/Switch/Off")->activeSelf();
        return on && off ? "both" : on ? "On" : off ? "Off" : "none";
    }
};

}  // namespace

TEST_F(SettingsScreenTest, OpeningClicksOnceAndTheSlidersShowTheStoredVolumesAtOnce) {
    // One audible and one silent volume, so both icon variants are checked at once: 0.3 must give
    // sprite 0 and 0.0 must give sprite 1, the muted one.
    Settings::soundVolume(0.3f);
    Settings::musicVolume(0.0f);
    SceneManager::LoadNow("SettingsScene");
    auto* s = FindObjectOfType<PlayerData_Settings>(false);
    // Before the first frame has run: whatever a press in it reaches shows the stored volume.
    EXPECT_FLOAT_EQ(s->sounds->value(), 0.3f);
    EXPECT_FLOAT_EQ(s->music->value(), 0.0f);
    EXPECT_EQ(s->musicFx->sprite(), s->musicToggle[1]);
    EXPECT_EQ(s->soundFx->sprite(), s->soundToggle[0]);
    int changes = 0;
    // Added after the load, so it counts changes made while the panel settles. One there would
    // look like a move by the player and lead to a write.
    s->sounds->onValueChanged.AddListener([&](float) { ++changes; });
    Audio::ClearPlayed();
    Frames(1);
    EXPECT_EQ(PlayedSounds("click_"), 1);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(s->sounds->value(), 0.3f);
    EXPECT_EQ(changes, 0);
}

// Leaving or touching one slider at once, later, or with a stored volume the slider cannot
// show (an edited store): only what the player moved is written, and only that.
TEST_F(SettingsScreenTest, OnlyAVolumeThePlayerMovedIsStored) {
    // Each row gives the stored sound volume, the wait and the action, then the expected outcome.
    // Music is stored as 0.6 throughout, so an expected 0.6 means it was left alone.
    struct Case {
        const char* what;
        float storedSound;
        float wait;  // seconds after opening, before the player acts
        enum { Done, Escape, PressSoundAtLeftEnd } act;
        float sound, music;                   // stored afterwards
        std::vector<CommitLog::Keys> writes;  // the commits that touched a volume
    };
    const std::vector<Case> cases = {
        {"Done in the first frame", 0.3f, 0.0f, Case::Done, 0.3f, 0.6f, {}},
        {"Escape in the first frame", 0.3f, 0.0f, Case::Escape, 0.3f, 0.6f, {}},
        {"Done a second later", 0.3f, 1.0f, Case::Done, 0.3f, 0.6f, {}},
        {"a stored volume beyond the slider", 1.7f, 0.0f, Case::Done, 1.7f, 0.6f, {}},
        {"the sound slider in the first frame",
         0.3f,
         0.0f,
         Case::PressSoundAtLeftEnd,
         0.0f,
         0.6f,
         {{"soundVolume"}}},
        {"the sound slider after the panel settled",
         0.3f,
         0.7f,
         Case::PressSoundAtLeftEnd,
         0.0f,
         0.6f,
         {{"soundVolume"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh engine, which is why the sound manager is built again here.
        Engine::Reset();
        Build([] { Common::AuthorSoundManager(); });
        Settings::soundVolume(c.storedSound);
        Settings::musicVolume(0.6f);
        // Installed after the two volumes are stored, so these preparing writes don't appear among
        // the panel's commits.
        CommitLog* commits = CommitLog::Install();
        SceneManager::LoadNow("SettingsScene");
        auto* s = FindObjectOfType<PlayerData_Settings>(false);
        // With a wait of 0 no frame runs here, so the action falls into the panel's very first
        // frame.
        if (c.wait > 0) Seconds(c.wait);
        if (c.act == Case::Escape) {
            Input::PressKey(KeyCode::Escape);
            Frames(1);
            Input::ReleaseKey(KeyCode::Escape);
        } else {
            const Rect r = c.act == Case::Done
                               ? FindPath("Canvas/Panel/Close")->transform().canvasRect()
                               : s->sounds->transform().canvasRect();
            // The slider is pressed one unit inside its left edge: still within the rectangle, yet
            // at its lowest value, hence the expected 0. The close button is pressed at its
            // centre.
            const glm::vec2 at =
                c.act == Case::Done ? r.center() : glm::vec2{r.x + 1, r.center().y};
            Input::SetPointer(at, true);
            Frames(1);
            // The press lasts one frame; the release is picked up by the frames run below, which
            // also leave time for the scene change.
            Input::SetPointer(at, false);
        }
        Frames(3);
        // For the stored 1.7 this is the telling check: writing back what the slider shows would
        // have replaced it with a value within the slider's range.
        EXPECT_FLOAT_EQ(Settings::soundVolume(), c.sound);
        EXPECT_FLOAT_EQ(Settings::musicVolume(), c.music);
        std::vector<CommitLog::Keys> writes;
        // Commits that touch neither volume are skipped, so other saves made on the way out don't
        // disturb the comparison.
        for (const auto& keys : commits->commits)
            if (keys.count("soundVolume") || keys.count("musicVolume")) writes.push_back(keys);
        EXPECT_EQ(writes, c.writes);
        // Pressing the slider leaves the panel open, so only closing is expected to reach the
        // menu.
        if (c.act != Case::PressSoundAtLeftEnd) {
            EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
        }
    }
}

TEST_F(SettingsScreenTest, EverySwitchFlipsItsStoredSettingAndShowsIt) {
    struct Case {
        const char* row;
        const char* key;
        int storedWhenOff;  // haptics and notifications store 0 for on
    };
    const Case cases[] = {
        {"Vibration", "isHapticsOn", 1},
        {"Notifications", "isNotifications", 1},
        {"Consent", "CCPA", 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Shown(c.row), "On");
        Audio::ClearPlayed();
        Switch(c.row)->Click();
        EXPECT_EQ(Shown(c.row), "Off");
        // The default of -1 tells a key that was never written from a stored 0, which is the
        // expected value for Consent.
        EXPECT_EQ(prefs().GetInt(c.key, -1), c.storedWhenOff);
        // Consent is expected to play two clicks where the others play one. Wrapping the literal
        // in std::string compares the text rather than two pointers.
        EXPECT_EQ(PlayedSounds("click_"), c.row == std::string("Consent") ? 2 : 1);
        Switch(c.row)->Click();
        EXPECT_EQ(Shown(c.row), "On");
        // The third click leaves the switch off (On, Off, On, Off), which is the state the
        // reopened panel has to show below.
        Switch(c.row)->Click();
    }
    // Read back as stored when the panel opens again.
    Open();
    for (const Case& c : cases) EXPECT_EQ(Shown(c.row), "Off") << c.row;
}

// Dragging a slider stores its volume and the sound manager plays at it; its icon follows
// at once, so a slider dragged to 0 shows the muted icon while the panel is still open.
TEST_F(SettingsScreenTest, SlidersStoreTheVolumesAndTheIconsFollow) {
    PlayerData_Settings* s = Open();
    Seconds(0.6f);
    // A press at the left end of the music slider.
    const Rect track = s->music->transform().canvasRect();
    Input::SetPointer({track.x + 1, track.center().y}, true);
    Frames(1);
    Input::SetPointer({track.x + 1, track.center().y}, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 0.0f);
    EXPECT_EQ(s->musicFx->sprite(), s->musicToggle[1]);
    // The music volume reaches the looping source, while the sound volume below goes to the
    // one-shot source.
    EXPECT_FLOAT_EQ(SoundManager::Instance()->loop->volume(), 0.0f);
    // Unlike SetValueWithoutNotify, this setter tells the listeners, so it stands in for a drag
    // and stores the volume straight away.
    s->sounds->value(0.25f);
    EXPECT_FLOAT_EQ(Settings::soundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->audio1Shot->volume(), 0.25f);
    EXPECT_EQ(s->soundFx->sprite(), s->soundToggle[0]);
}

TEST_F(SettingsScreenTest, ClosingSavesBothVolumesInOneCommit) {
    PlayerData_Settings* s = Open();
    Seconds(0.6f);
    // Moves both sliders silently, so nothing is stored yet and the write has to come from
    // closing.
    s->music->SetValueWithoutNotify(0.4f);
    s->sounds->SetValueWithoutNotify(0.7f);
    CommitLog* log = CommitLog::Install();
    s->OnCloseButtonClick();
    // One inner set holding both keys means one commit; two separate saves would give two sets and
    // fail.
    EXPECT_EQ(log->CommitsOf("musicVolume"),
              (std::vector<CommitLog::Keys>{{"musicVolume", "soundVolume"}}));
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Settings::soundVolume(), 0.7f);
}

TEST_F(SettingsScreenTest, ClosingGoesToTheMenuOrToConsentWhenItWasTurnedOff) {
    Open();
    FindTarget("@PlayerData_Settings.OnCloseButtonClick")->GetComponent<Button>()->Click();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");

    Open();
    // Consent was on when the panel opened, so this one click turns it off, and closing must then
    // lead to the consent scene instead of the menu.
    Switch("Consent")->Click();
    Input::PressKey(KeyCode::Escape);  // the back control closes the panel
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "CCPAScene");
}

TEST_F(SettingsScreenTest, PrivacyScreenScrollsItsWholeTextAndAgreeLeadsBack) {
    SceneManager::LoadNow("PP");
    Frames(2);
    auto* scroll = FindObjectOfType<ScrollRect>(false);
    ASSERT_NE(scroll, nullptr);
    // A real policy: several screens of it, headed by its title.
    EXPECT_GT(scroll->scrollRange(), 1500.0f);
    EXPECT_EQ(FindPath("Canvas/Panel/Viewport/Content/Paragraph0")->GetComponent<Text>()->text(),
              "PopStack Privacy Policy");
    // The normalized position runs from 1 at the top of the text to 0 at its end.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    Input::AddScroll(-2);  // the wheel towards the player: down the text
    Input::SetPointer(scroll->transform().canvasRect().center(), false);
    Frames(1);
    // Two wheel steps move the content 120 units, so one step is 60.
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 120.0f, 0.01f);
    Input::PressKey(KeyCode::DownArrow);
    Seconds(1.0f);
    Input::ReleaseKey(KeyCode::DownArrow);
    Frames(1);
    // The wheel already gave 120, so holding the key for a second has to add more than 580.
    EXPECT_GT(scroll->content->anchoredPosition().y, 700.0f);
    // Far beyond the scroll range in either direction, to show that the position stops at the end
    // and at the start of the text.
    scroll->ScrollBy(1e6f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->ScrollBy(-1e6f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0.0f);

    Input::PressKey(KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(SettingsScreenTest, AMissingPolicyFileShowsWhereToReadItAndSaysWhy) {
    // An empty data directory makes the policy file impossible to find. The variable is set only
    // around LoadText, so code that runs later sees the usual directory.
    TestTempDir empty;
    ::setenv("POPSTACK_DATA_DIR", empty.dir().c_str(), 1);
    const std::string text = PrivacyPolicy::LoadText();
    ::unsetenv("POPSTACK_DATA_DIR");
    EXPECT_NE(text.find(GameConfig::Get().termsUrl), std::string::npos) << text;
    // Exactly one error, and it names the file; the player gets the terms address in place of the
    // policy text.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("privacy_policy.txt"));
}

TEST_F(SettingsScreenTest, TheTrackingStepOpensTheMenuAfterFiveSeconds) {
    Build([] { GameObject::Create("Launch")->AddComponent<ATTChecker>(); });
    // The two waits bracket the five-second limit: nothing at 4.9 seconds, the menu by 5.1.
    Seconds(4.9f);
    EXPECT_NE(SceneManager::GetActiveScene().name, "MainMenu");
    Seconds(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}
