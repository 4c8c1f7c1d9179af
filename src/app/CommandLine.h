#pragma once
#include <optional>
#include <string>
#include <vector>

// popstack [--headless] [--data-dir DIR] [--config FILE] [--script FILE] [--seed N]
//          [--window WxH] [--frames N] [--open-notification ID] [--trace-prefs FILE] [--help]
//          [--version]
// popstack [--data-dir DIR] prefs list | get KEY | set KEY INT | set-string KEY TEXT
// popstack [--data-dir DIR] notifications list
// popstack [--data-dir DIR] export FILE | import FILE
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string configFile;
    std::string scriptFile;
    std::optional<unsigned long long> seed;
    int windowWidth = 540, windowHeight = 960;
    bool windowGiven = false;  // --window was given (else the kept size is used)
    long frames = -1;          // quit after this many frames (-1: run until closed)
    // The prefs command, checked: {"list"}, {"get", KEY}, {"set", KEY, INT} or
    // {"set-string", KEY, TEXT}. Options go before it.
    std::vector<std::string> prefsCommand;
    // Start as if the notification with this identifier had been tapped.
    std::optional<int> openNotification;
    // Note every preference commit in this file (the crash trials read it); empty: none.
    std::string tracePrefsFile;
    // The notifications command: "list" (empty: none).
    std::string notificationsCommand;
    // The player's progress to a file or back: "export" or "import" (empty: none), and FILE.
    std::string progressCommand;
    std::string progressFile;

    // Parses argv; on failure returns nullopt and sets `error` to one clear message.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string* error);
    static std::string Usage();
    // What is wrong with a preference key ("" when the store and its listing can carry it).
    static std::string CheckPrefKey(const std::string& key);
};
