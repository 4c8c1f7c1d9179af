/*
 * Converts the window's placement to and from a small JSON file and decides whether it can still
 * be reached on the connected displays. Loading reads the file, then parses and range-checks it,
 * and gives no placement at the first failure. Visibility is a separate question that
 * LoadWindowPlacement does not ask, so its caller has to check PlacementIsVisible against the
 * current displays.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <filesystem>

#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/RegularFile.h"

namespace fs = std::filesystem;

namespace {
// Limits for values read from the file, both ends included. Positions may be negative, as a
// display can lie left of or above the main one.
constexpr int kMinWidth = 180, kMinHeight = 320, kMaxSide = 8000, kMaxPosition = 100000;
constexpr size_t kMaxFileBytes = 4096;
}  // namespace

std::string WindowPlacement::ToJson() const {
    Json j = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    return j.dump() + "\n";
}

std::optional<WindowPlacement> WindowPlacement::FromJson(const std::string& text,
                                                         std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<WindowPlacement> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string error;
    auto doc = ParseJson(text, &error, kMaxFileBytes);
    if (!doc) return fail(error);
    if (!doc->is_object()) return fail("it is not a JSON object");
    WindowPlacement p;
    struct Field {
        const char* name;
        int* out;
        int low, high;
    } fields[] = {{"x", &p.x, -kMaxPosition, kMaxPosition},
                  {"y", &p.y, -kMaxPosition, kMaxPosition},
                  {"width", &p.width, kMinWidth, kMaxSide},
                  {"height", &p.height, kMinHeight, kMaxSide}};
    for (const Field& f : fields) {
        auto it = doc->find(f.name);
        // A number written with a fraction part, such as 540.0, is refused as well, because the
        // parser holds it as floating point.
        if (it == doc->end() || !it->is_number_integer())
            return fail(std::string("\"") + f.name + "\" is not a whole number");
        // Compared in 64 bits before narrowing: 3000000000 is reported as out of range instead of
        // wrapping to some other int.
        long long v = it->get<long long>();
        if (v < f.low || v > f.high) return fail(std::string("\"") + f.name + "\" is out of range");
        *f.out = int(v);
    }
    // Unlike the four numbers this one is optional. A missing value or one of another type means
    // windowed.
    auto full = doc->find("fullscreen");
    p.fullscreen = full != doc->end() && full->is_boolean() && full->get<bool>();
    return p;
}

bool PlacementIsVisible(const WindowPlacement& p, const std::vector<DisplayBounds>& displays) {
    // The top strip of the window (where its title is), at least 64 px of it on a display.
    const int strip = 32, enough = 64;
    for (const DisplayBounds& d : displays) {
        // On a display 1920 wide at x = 0, a window at x = 1850 still shows 70 pixels and passes;
        // at 1870 it shows 50 and fails. One display must supply the whole 64, as shares on two
        // displays are not added up.
        int left = std::max(p.x, d.x), right = std::min(p.x + p.width, d.x + d.width);
        int top = std::max(p.y, d.y), bottom = std::min(p.y + strip, d.y + d.height);
        if (right - left >= enough && bottom > top) return true;
    }
    return false;
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path) {
    std::error_code ec;
    // A missing file is normal on a first run, so it is not logged. With the error code, a failed
    // lookup counts as missing instead of throwing.
    if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
    std::string body, why;
    if (!ReadRegularFile(path, kMaxFileBytes, body, &why)) {
        Debug::LogWarning("The kept window placement cannot be read (" + why +
                          "); the window opens at its usual size");
        return std::nullopt;
    }
    auto p = WindowPlacement::FromJson(body, &why);
    if (!p)
        Debug::LogWarning("The kept window placement does not read (" + why +
                          "); the window opens at its usual size");
    return p;
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& p) {
    // An empty path means there is nowhere to keep the placement, so it fails without a warning.
    if (path.empty()) return false;
    std::string why;
    if (ReplaceRegularFile(path, p.ToJson(), &why)) return true;
    Debug::LogWarning("Cannot keep the window placement in " + path + ": " + why);
    return false;
}
