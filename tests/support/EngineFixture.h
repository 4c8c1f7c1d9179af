#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/GameConfig.h"
#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/services/Vibration.h"
#include "platform/services/WebFailureLog.h"
#include "platform/services/WebRequest.h"
#include "support/Sandbox.h"

// A clean headless engine with an in-memory preference store, a manual wall clock, a
// seeded random source and a data directory of the test's own. Web requests run in lockstep:
// each frame waits for those in flight, so a test sees the same outcome on any machine (a
// test of what happens while a request is still in flight turns lockstep off). Nothing leaves
// the machine: the connectivity probe reads the shipped settings file.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::EchoToStderr(false);
        // Nothing a unit test writes lands in the player's real data directory.
        Application::persistentDataPath(dataDir.dir());
        Engine::Reset();
        SceneManager::ClearRegistry();
        Services::SetPrefs(MakeMemoryPrefStore());
        Services::SetClock(std::make_unique<ManualClock>(LocalDateTime{2026, 12, 23, 10, 0, 0}));
        Random::InitState(1234);
        Audio::ClearPlayed();
        Handheld::ClearRecorded();
        GameConfig::Reset();
        GameConfig::Get().connectivityProbeUrl =
            FileAddress(GameConfig::DataDir() + "/ad_settings.json");
        WebClient::networkOn(true);
        WebClient::lockstep(true);
        WebFailureLog::ResetForTests();
    }
    void TearDown() override {
        Engine::Reset();
        SceneManager::ClearRegistry();
        WebClient::lockstep(false);
        WebClient::networkOn(true);
        GameConfig::Reset();
    }
    ManualClock& clock() { return *Services::manualClock(); }
    PrefStore& prefs() { return Services::prefs(); }
    // Runs whole frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60.0f);
    }
    void Seconds(float s) { Engine::Advance(s); }
    TestTempDir dataDir;
    LogCapture log;
};
