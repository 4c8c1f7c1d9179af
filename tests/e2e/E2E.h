#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/Sandbox.h"

// Runs the real game binary and collects what it printed.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// A fresh data directory per test, removed afterwards unless the test failed. Scripted runs
// get the test's own settings file, whose connectivity probe reads a local file, so nothing
// leaves the machine.
class E2ETest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // popstack --headless --data-dir DIR --config SETTINGS --script FILE [extra]; a --config
    // in extra replaces the test's settings.
    RunResult RunScript(const std::string& scriptText, const std::string& extraArgs = "");
    RunResult RunScriptFile(const std::string& name, const std::string& extraArgs = "");
    RunResult Run(const std::string& args);
    // A script of tests/e2e/scripts by name, as text.
    static std::string ScriptText(const std::string& name);
    // Launch and consent: the start most scripts share.
    static std::string ToMenu() { return ScriptText("consent_to_menu.script"); }
    // `popstack prefs get KEY` on this test's data directory ("null" when unset).
    std::string Pref(const std::string& key);
    TestTempDir sandbox;
    const std::string dataDir = sandbox.dir();
    // The settings file of scripted runs, as JSON (tests may add to it before a run).
    nlohmann::json settings;
};
