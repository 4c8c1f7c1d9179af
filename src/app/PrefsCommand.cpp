/*
 * Lists, reads or changes stored preferences from the command line, without starting the game.
 * RunPrefsCommand sends the log's warnings and errors to stderr, picks the data directory and
 * hands over to Set or Inspect. Both open prefs.sqlite there through OpenSqlitePrefStoreAsIs,
 * report a failed open through CannotOpen and return the exit status. Stdout carries only the JSON
 * from Inspect, so a script can parse it.
 */
#include "app/PrefsCommand.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Utf8.h"

namespace fs = std::filesystem;

namespace {
// Stored text as JSON can show it; warns once per value that had to be escaped.
std::string Shown(const std::string& text, const std::string& what) {
    if (IsValidUtf8(text)) return text;
    std::cerr << "popstack: " << what
              << " is not valid UTF-8; its stray bytes are shown as \\xNN\n";
    return EscapeInvalidUtf8(text);
}

// A string is escaped before it becomes JSON, because dump() throws on text that is not UTF-8. The
// key only names the value in that warning.
nlohmann::json ToJson(const PrefStore::Value& v, const std::string& key) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    return Shown(std::get<std::string>(v), "the value of " + EscapeInvalidUtf8(key));
}

int CannotOpen(const std::string& path, const PrefOpenError& e) {
    if (e.damaged)
        std::cerr << "popstack: the preference store " << path << " is damaged (" << e.message
                  << "); it was left as it is, and the game moves it aside when it next starts\n";
    else
        std::cerr << "popstack: cannot open the preference store " << path << ": " << e.message
                  << "\n";
    return 1;
}

// A command other than "list" is taken as a read of command[1], so the caller must have made sure
// a key is there. A missing file gives the same answers as an empty store: {} with status 0 for a
// listing, null with status 1 for a key.
int Inspect(const std::vector<std::string>& command, const std::string& path) {
    bool list = command[0] == "list";
    if (!fs::exists(path)) {
        std::cout << (list ? "{}" : "null") << "\n";
        return list ? 0 : 1;
    }
    PrefOpenError error;
    auto store = OpenSqlitePrefStoreAsIs(path, true, error);
    if (!store) return CannotOpen(path, error);
    if (!list) {
        auto v = store->Get(command[1]);
        std::cout << (v ? ToJson(*v, command[1]).dump() : "null") << "\n";
        return v ? 0 : 1;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : store->All()) j[Shown(k, "a key")] = ToJson(v, k);
    std::cout << j.dump(2) << "\n";
    return 0;
}

int Set(const std::vector<std::string>& command, const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string path = dir + "/prefs.sqlite";
    PrefOpenError error;
    auto store = OpenSqlitePrefStoreAsIs(path, false, error);
    if (!store) return CannotOpen(path, error);
    const std::string& key = command[1];
    // For "set", command[2] must already be known to hold an int: std::stoi throws on text that is
    // no number or is out of range. "set-string" keeps the text, so "5" is stored as a string and
    // not as a number.
    PrefStore::Value want;
    if (command[0] == "set")
        want = std::stoi(command[2]);
    else
        want = command[2];
    PrefBatch write;
    if (auto* i = std::get_if<int>(&want))
        write.SetInt(key, *i);
    else
        write.SetString(key, std::get<std::string>(want));
    // The store logs a failed write (a store that refuses it would only keep it in memory).
    if (!store->Write(write.DropIfUnsaved())) {
        std::cerr << "popstack: could not store " << key << " in " << path << "\n";
        return 1;
    }
    return 0;
}
}  // namespace

int RunPrefsCommand(const CommandLine& cmd) {
    // Only what goes wrong reaches stderr; the log file belongs to the game.
    Debug::EchoToStderr(false);
    Debug::AddSink([](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) std::cerr << "popstack: " << line << "\n";
    });
    std::string dir = cmd.dataDir.empty() ? Application::persistentDataPath() : cmd.dataDir;
    const auto& command = cmd.prefsCommand;
    if (command[0] == "set" || command[0] == "set-string") return Set(command, dir);
    return Inspect(command, dir + "/prefs.sqlite");
}
