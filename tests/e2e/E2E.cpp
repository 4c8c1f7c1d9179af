/*
 * Runs the game binary through the shell and hands back its exit status and output as text.
 * RunScript writes the script and the current settings into the test's directory and calls Run,
 * and RunScriptFile and Pref end there too. They all work on one data directory, so what one run
 * stores the next one finds. Changes to settings count from the next scripted run on.
 */
#include "e2e/E2E.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

void E2ETest::SetUp() {
    std::ofstream(dataDir + "/.probe") << "ok";
    settings = {{"connectivityProbeUrl", "file://" + dataDir + "/.probe"}};
}

void E2ETest::TearDown() {
    // A failed test leaves its data directory, output and screenshots to look at.
    if (HasFailure()) {
        sandbox.Keep();
        std::cerr << "kept " << dataDir << "\n";
    }
}

RunResult E2ETest::Run(const std::string& args) {
    std::string outFile = dataDir + "/.stdout", errFile = dataDir + "/.stderr";
    // Relative paths in scripts (screenshots, dumps) land in the test's own directory, and
    // so does whatever the game keeps in the user's data, cache and config places.
    const std::string xdg = dataDir + "/.xdg";
    // The single quotes hold paths with spaces together, but args goes in as it is, so callers
    // quote their own paths. Input from /dev/null gives a game that reads it an immediate end of
    // file.
    std::string cmd = "cd '" + dataDir + "' && XDG_DATA_HOME='" + xdg + "/data' XDG_CACHE_HOME='" +
                      xdg + "/cache' XDG_CONFIG_HOME='" + xdg + "/config' '" +
                      std::string(POPSTACK_BIN) + "' " + args + " >'" + outFile + "' 2>'" +
                      errFile + "' </dev/null";
    int raw = std::system(cmd.c_str());
    RunResult r;
    // A shell ended by a signal gives -1, which no exit code can equal.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
}

RunResult E2ETest::RunScript(const std::string& scriptText, const std::string& extraArgs) {
    std::string path = dataDir + "/.script";
    std::ofstream(path) << scriptText;
    std::string config = dataDir + "/.settings.json";
    std::ofstream(config) << settings.dump();
    return Run("--headless --data-dir '" + dataDir + "' --config '" + config + "' --script '" +
               path + "' " + extraArgs);
}

std::string E2ETest::ScriptText(const std::string& name) {
    return Slurp(std::string(POPSTACK_E2E_DIR) + "/scripts/" + name);
}

RunResult E2ETest::RunScriptFile(const std::string& name, const std::string& extraArgs) {
    return RunScript(ScriptText(name), extraArgs);
}

std::string E2ETest::Pref(const std::string& key) {
    RunResult r = Run("--data-dir '" + dataDir + "' prefs get '" + key + "'");
    // The value keeps its printed form apart from the line end: a number reads 40, while a string
    // still has its double quotes.
    std::string v = r.out;
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    return v;
}
