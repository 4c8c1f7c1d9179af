#pragma once
#include <string>

#include "platform/engine/Physics.h"
#include "runner/CollectableItem.h"
#include "runner/GameCompleteUIPanel.h"
#include "runner/GameManager.h"
#include "runner/Item.h"
#include "runner/LevelManager.h"
#include "runner/Plate.h"
#include "runner/PlayerController.h"
#include "scenes/Scenes.h"
#include "unit/toys_fixture.h"

// A headless engine with the runner's scene "Game", stand-ins for the scenes it leads to,
// and the runner's process-wide values back at their start.
class RunnerFixture : public ToyFixture {
protected:
    void SetUp() override {
        ToyFixture::SetUp();
        PanCake::GameManager::ResetForTests();
        PanCake::PlayerController::ClearEventsForTests();
        RenderSettings::skybox(nullptr);
        SceneManager::Register("Game", Scenes::BuildGame);
        SceneManager::Register("HomeScreen", [] { GameObject::Create("Home"); });
    }
    void TearDown() override {
        PanCake::GameManager::ResetForTests();
        PanCake::PlayerController::ClearEventsForTests();
        RenderSettings::skybox(nullptr);
        ToyFixture::TearDown();
    }

    // The runner at stored level `level`, its track built.
    void OpenLevel(int level) {
        PlayerData::SetInt("SelectedLevel", level);
        Open("Game");
        Frames(12);
    }
    // Holds the pointer at canvas x (the middle of the screen's height).
    static void Hold(float x) { Input::SetPointer({x, 480}, true); }
    static void LetGo() { Input::SetPointer(Input::fedPointer(), false); }
};

// The runner with what its level tests touch: the stack, the plate, the level-end panel, and
// pancake spots and a finish line to hand to the plate.
class RunnerLevelFixture : public RunnerFixture {
protected:
    static PanCake::LevelManager* Levels() { return FindObjectOfType<PanCake::LevelManager>(); }
    static PanCake::Plate* ThePlate() { return FindObjectOfType<PanCake::Plate>(); }
    static GameCompleteUIPanel* Panel() { return FindObjectOfType<GameCompleteUIPanel>(true); }
    // A pancake spot's collider as the track carries it: tagged, leading to its spot.
    static Collider* Spot(const std::string& tag, int look) {
        return Build([&] {
            auto* spot = GameObject::Create("Spot");
            spot->AddComponent<PanCake::Item>()->SelectedItem = look;
            auto* side = GameObject::Create("Side", spot);
            side->tag(tag);
            side->AddComponent<PanCake::CollectableItem>()->parent = spot;
            return side->AddComponent<Collider>();
        });
    }
    // Far off the track, so that only the test hands it to the plate.
    static Collider* Finish() {
        return Build([] {
            auto* o = GameObject::Create("Line");
            o->transform().position({0, -100, 0});
            o->tag("Finish");
            return o->AddComponent<Collider>();
        });
    }
    // The plate reaches the finish carrying `pancakes` (none: the level is lost).
    static void ReachTheFinishWith(int pancakes) {
        for (int i = 0; i < pancakes; ++i) ThePlate()->OnTriggerEnter(*Spot("MakeRich", 0));
        ThePlate()->OnTriggerEnter(*Finish());
    }
    // As the player's tap would, whatever card the review service lays over the panel.
    static void Press(const std::string& path) { Find(path)->GetComponent<Button>()->Click(); }
    static std::string Text(const std::string& path) {
        return Find(path)->GetComponent<::Text>()->text();
    }
};
