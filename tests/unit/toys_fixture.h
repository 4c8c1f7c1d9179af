#pragma once
#include <memory>
#include <string>
#include <vector>

#include "feedback/FireBaseSignInHandler.h"
#include "feedback/Haptics.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/services/Application.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "scenes/Common.h"
#include "scenes/ToyScenes.h"
#include "state/PlayerData.h"
#include "support/SceneQueries.h"
#include "unit/ads_fixture.h"

// Records which vibration patterns a board asked for, in order, without vibrating.
class RecordingHaptics : public Haptics {
public:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    void SelectionButton() override { log->push_back("Selection"); }
    void SuccessButton() override { log->push_back("Success"); }
    void FailureButton() override { log->push_back("Failure"); }
};

// A headless engine with the toy boards registered, stand-in menu scenes to leave to,
// analytics collecting into the test's own data directory and the ad stand-ins kept off the
// network.
class ToyFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        AnalyticsStandIn::ResetForTests();
        FireBaseSignInHandler::isInitialize = true;
        PlayerData::ClearEventsForTests();
        Scenes::RegisterToyScenes();
        SceneManager::Register("MainMenu", [] { GameObject::Create("Menu"); });
        SceneManager::Register("LevelSelection", [] { GameObject::Create("Toys"); });
    }
    void TearDown() override {
        AdsFixture::TearDown();
        FireBaseSignInHandler::isInitialize = false;
        AnalyticsStandIn::ResetForTests();
        PlayerData::ClearEventsForTests();
        Input::Reset();
    }

    // Loads a board the way the game reaches it: the sound manager comes from an earlier
    // scene (unless `withSoundManager` is false), then the board runs its first frame with
    // ad settings in place, so that interstitial requests are counted.
    void Open(const std::string& scene, bool withSoundManager = true) {
        if (withSoundManager) Build([] { return Common::AuthorSoundManager(); });
        SceneManager::LoadNow(scene);
        ApplySettings(AdManager::Instance(), R"({"frequency": 1000})");
        Frames(1);
    }

    // Interstitial requests counted by the ad manager since the board opened.
    static int Interstitials() { return AdManager::Instance()->fCount; }

    // Swaps the board's vibration component for a recorder; returns its log.
    template <class Board>
    std::shared_ptr<std::vector<std::string>> RecordHaptics(Board* board) {
        auto* recorder = board->gameObject()->template AddComponent<RecordingHaptics>();
        board->haptics = recorder;
        return recorder->log;
    }

    static GameObject* Find(const std::string& path) { return FindPath(path); }

    // Where an object shows on the screen: a UI element's centre, or a world object's
    // position through the main camera.
    static glm::vec2 ScreenPoint(GameObject* o) {
        if (o->transform().isUI()) return o->transform().canvasRect().center();
        return glm::vec2(Camera::main()->WorldToScreenPoint(o->transform().position()));
    }

    // A finger touching down on the object and lifting again.
    void Tap(GameObject* o) {
        const glm::vec2 p = ScreenPoint(o);
        Input::SetPointer(p, true);
        Frames(1);
        Input::SetPointer(p, false);
        Frames(1);
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    // The finger, already down, moves onto the object and stays there for a frame.
    void SlideTo(GameObject* o) {
        Input::SetPointer(ScreenPoint(o), true);
        Frames(1);
    }
    void Lift() {
        Input::SetPointer(Input::fedPointer(), false);
        Frames(1);
    }

    static int Played(const std::string& clipPrefix, const std::string& source = "") {
        return PlayedSounds(clipPrefix, source);
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsStandIn::RecentEvents()) out.push_back(e.name);
        return out;
    }
    static int PlaysOf(const std::string& purchaseId) {
        return PlayerData::GetInt("iSPlayed" + purchaseId, 0);
    }
    // A button that leaves a board, where it leads and the one vibration it gives.
    struct Leave {
        const char* button;
        const char* scene;
        const char* vibration;
    };
    // Taps a leaving button of a board just opened and checks the scene it leads to, its
    // vibration, its `clicks` click sounds on `clickSource` ("" for any source) and its one
    // interstitial request; then clears the engine for the next board.
    template <class Board>
    void ExpectLeave(Board* board, const Leave& leave, int clicks, const std::string& clickSource) {
        auto haptics = RecordHaptics(board);
        Audio::ClearPlayed();
        Tap(leave.button);
        EXPECT_EQ(SceneManager::GetActiveScene().name, leave.scene);
        EXPECT_EQ(*haptics, (std::vector<std::string>{leave.vibration}));
        EXPECT_EQ(Played("click_", clickSource), clicks);
        EXPECT_EQ(Interstitials(), 1);
        Engine::Reset();
    }

    // Every authored binding of the buttons in the loaded scenes.
    static std::vector<std::string> Bindings() {
        std::vector<std::string> out;
        for (Button* b : FindObjectsOfType<Button>(true))
            for (const std::string& name : b->onClick.bindings()) out.push_back(name);
        return out;
    }
};
