#pragma once
#include "platform/engine/Physics.h"
#include "runner/GameManager.h"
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
