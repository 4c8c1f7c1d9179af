/*
 * Holds the process-wide settings and fills them from JSON. LoadFile checks the file and passes
 * its text to LoadText, which builds a separate object and swaps it in only once every key has
 * passed. Nothing here locks, and Get returns a reference to the one shared object, so a later
 * load or Reset changes what holders of that reference see.
 */
#include "platform/services/GameConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Json.h"
#include "platform/services/WebRequest.h"

namespace fs = std::filesystem;

namespace {

// The known settings, in the order they are checked.
struct KnownKey {
    const char* name;
    std::string GameConfig::*field;
};
constexpr KnownKey kKnownKeys[] = {
    {"termsUrl", &GameConfig::termsUrl},
    {"adSettingsUrl", &GameConfig::adSettingsUrl},
    {"connectivityProbeUrl", &GameConfig::connectivityProbeUrl},
};

// On Linux /proc/self/exe links to the running binary. Where the link cannot be read the result is
// empty, and DataDir goes on to its next choice.
std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

// An address with a control character in it is cut or read differently by whoever takes it.
bool HasControlCharacter(const std::string& s) {
    for (char c : s) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

// Where a string holding a NUL sits in the document ("" when none does): text cut at a NUL
// would hand the game a different value than the file shows.
std::string StringWithNul(const Json& j, const std::string& where) {
    if (j.is_string())
        return j.get_ref<const std::string&>().find('\0') == std::string::npos ? "" : where;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key().find('\0') != std::string::npos) return where + " (a key)";
            // The innermost key is reported, not the path: a NUL in the value of "b" inside "a"
            // yields "b". Array elements go by the name of their array.
            if (std::string w = StringWithNul(it.value(), it.key()); !w.empty()) return w;
        }
    } else if (j.is_array()) {
        for (const Json& e : j)
            if (std::string w = StringWithNul(e, where); !w.empty()) return w;
    }
    return "";
}

GameConfig& Current() {
    static GameConfig config;
    return config;
}

}  // namespace

// The default is worked out at construction, so every load and Reset asks DataDir again.
GameConfig::GameConfig() : adSettingsUrl(FileAddress(DataDir() + "/ad_settings.json")) {}

std::string GameConfig::String(const std::string& key, const std::string& def) const {
    // The type is tested before reading because get throws on a mismatch.
    auto it = extra.find(key);
    return it != extra.end() && it->is_string() ? it->get<std::string>() : def;
}

double GameConfig::Number(const std::string& key, double def) const {
    auto it = extra.find(key);
    return it != extra.end() && it->is_number() ? it->get<double>() : def;
}

GameConfig& GameConfig::Get() {
    return Current();
}

void GameConfig::Reset() {
    Current() = GameConfig();
}

bool GameConfig::LoadText(const std::string& text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string parseError;
    std::optional<Json> doc = ParseJson(text, &parseError);
    if (!doc) return fail("malformed JSON: " + parseError);
    if (!doc->is_object()) return fail("the settings must be a JSON object");

    if (std::string where = StringWithNul(*doc, "the settings"); !where.empty())
        return fail(where + " holds a NUL character");

    // Starts from the defaults, not the current settings: a key absent from this text does not
    // keep the value of an earlier load.
    GameConfig loaded;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const KnownKey* known = nullptr;
        for (const KnownKey& k : kKnownKeys) {
            if (it.key() == k.name) known = &k;
        }
        if (!known) {
            loaded.extra[it.key()] = it.value();
            continue;
        }
        if (!it.value().is_string()) return fail(std::string(known->name) + " must be a string");
        std::string value = it.value().get<std::string>();
        if (HasControlCharacter(value))
            return fail(std::string(known->name) + " must not hold control characters");
        loaded.*(known->field) = std::move(value);
    }
    Current() = std::move(loaded);
    if (error) error->clear();
    return true;
}

bool GameConfig::LoadFile(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::error_code ec;
    if (!fs::exists(path, ec)) return fail("cannot read the settings file: no such file");
    // Rules out directories, and also pipes and devices, whose reading might never end.
    if (!fs::is_regular_file(path, ec)) return fail("cannot read the settings file: not a file");
    auto size = fs::file_size(path, ec);
    if (ec) return fail("cannot read the settings file: " + ec.message());
    // Checked before reading, so a huge file is never pulled into memory; exactly 1048576 bytes
    // still passes.
    if (size > kJsonDefaultMaxBytes) return fail("the settings file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read the settings file");
    std::ostringstream body;
    body << in.rdbuf();
    // An empty file sets no bad bit here; LoadText then refuses it as empty text.
    if (in.bad()) return fail("cannot read the settings file");
    std::string why;
    if (!LoadText(body.str(), &why)) return fail(why);
    if (error) error->clear();
    return true;
}

std::string GameConfig::DataDir() {
    if (const char* env = std::getenv("POPSTACK_DATA_DIR"); env && *env) {
        // Normalising keeps a trailing slash, so it is stripped: "/srv/data/" becomes "/srv/data",
        // while "/" stays.
        std::string dir = fs::path(env).lexically_normal().string();
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // For a binary in /opt/game/bin this gives /opt/game/data.
        fs::path installed = (fs::path(exeDir) / ".." / "data").lexically_normal();
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return installed.string();
    }
#ifdef POPSTACK_SOURCE_DIR
    return (fs::path(POPSTACK_SOURCE_DIR) / "data").lexically_normal().string();
#else
    return (fs::current_path() / "data").string();
#endif
}
