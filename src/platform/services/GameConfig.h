#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The game's settings, read from the file given with --config (a JSON object whose keys are
// lowerCamelCase). Every setting has a default, so the game runs without a file.
struct GameConfig {
    GameConfig();

    // The terms page opened from the consent screen.
    std::string termsUrl = "https://popstack.org/terms";
    // The remote ad settings; by default the copy shipped in the data directory.
    std::string adSettingsUrl;
    // Asked (headers only) to tell whether the device is online; none by default, so nothing
    // is probed and no connection notice shows. Empty means off, never offline.
    std::string connectivityProbeUrl;
    // The house-ads feed (other games to promote); none by default, so no house ad shows.
    // The alternative address serves builds whose identifier holds "quorvel".
    std::string houseAdsFeedUrl;
    std::string houseAdsFeedUrlAlt;
    // Every other key of the file, as written.
    nlohmann::json extra = nlohmann::json::object();

    // A string setting from extra; def when missing or not a string.
    std::string String(const std::string& key, const std::string& def) const;
    // A number setting from extra; def when missing or not a number.
    double Number(const std::string& key, double def) const;

    // The process-wide settings.
    static GameConfig& Get();
    // Reads a settings file into Get(). On failure Get() is left as it was and error says what
    // was wrong (unreadable, malformed JSON, not an object, a setting of the wrong type).
    static bool LoadFile(const std::string& path, std::string* error);
    // Parses settings text the same way (no file involved).
    static bool LoadText(const std::string& text, std::string* error);
    // Back to the defaults.
    static void Reset();
    // The directory of the shipped data: $POPSTACK_DATA_DIR when set, else the data directory
    // of the install (<executable dir>/../data) when it exists, else the source tree's data/.
    static std::string DataDir();
};
