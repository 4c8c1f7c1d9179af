#pragma once
#include <optional>
#include <string>
#include <vector>

// Where the window was and how large, kept in the data directory between runs so the game
// opens as the player left it. The file is outside input like any other: a placement that
// does not read, or that no longer lies on any display (a monitor unplugged), is not used.
struct WindowPlacement {
    int x = 0, y = 0, width = 540, height = 960;
    bool fullscreen = false;

    std::string ToJson() const;
    // nullopt (with the reason) when the text is not a placement the window can take.
    static std::optional<WindowPlacement> FromJson(const std::string& text, std::string* why);
};

struct DisplayBounds {
    int x = 0, y = 0, width = 0, height = 0;
};

// Whether enough of the window's title strip lies on one of the displays to grab it again.
bool PlacementIsVisible(const WindowPlacement& p, const std::vector<DisplayBounds>& displays);

// The kept placement of the file at path, or nullopt (logged when the file is there but
// unusable).
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path);
// Writes the placement beside path and renames it in; false (logged) when it cannot.
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& p);
