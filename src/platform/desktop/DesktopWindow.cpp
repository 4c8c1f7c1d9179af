/*
 * Opens the SDL window at a stored or given size, switches it to and from full screen, and saves
 * its placement. One static WindowState serves the whole process: Open resets it, NoteWindowed
 * refreshes it on moves, resizes and toggles, and Keep writes it out. Keep therefore depends on an
 * earlier Open for its file name.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <vector>

#include "platform/desktop/WindowPlacement.h"
#include "platform/services/Log.h"

namespace {
struct WindowState {
    std::string file;
    WindowPlacement windowed;  // the last place and size outside the full screen
};
WindowState& W() {
    static WindowState w;
    return w;
}

// A display whose bounds can't be read is left out, and a negative count, SDL's error result,
// gives an empty list.
std::vector<DisplayBounds> Displays() {
    std::vector<DisplayBounds> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

void NoteWindowed(SDL_Window* window) {
    // In full screen the window reports the display's size, which must not overwrite the windowed
    // placement.
    if (!window || DesktopWindow::Fullscreen(window)) return;
    WindowPlacement& p = W().windowed;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
}
}  // namespace

SDL_Window* DesktopWindow::Open(const std::string& title, int width, int height, bool sizeGiven,
                                const std::string& placementFile) {
    W() = WindowState{};
    W().file = placementFile;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool fullscreen = false;
    if (!sizeGiven) {
        if (auto kept = LoadWindowPlacement(placementFile)) {
            width = kept->width;
            height = kept->height;
            fullscreen = kept->fullscreen;
            // The kept size and full screen state apply even when the kept position is rejected;
            // only x and y fall back to centred.
            if (PlacementIsVisible(*kept, Displays())) {
                x = kept->x;
                y = kept->y;
            } else {
                Debug::Log("The kept window place is on no display now; the window is centred");
            }
        }
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return nullptr;
    // Noted before going full screen, so a session that never leaves it still has a windowed place
    // to save.
    NoteWindowed(window);
    if (fullscreen) ToggleFullscreen(window);
    return window;
}

bool DesktopWindow::Fullscreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so testing for
    // non-zero matches either kind of full screen.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::ToggleFullscreen(SDL_Window* window) {
    if (!window) return;
    bool full = Fullscreen(window);
    if (!full) NoteWindowed(window);
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(std::string("The window cannot change to or from the full screen: ") +
                          SDL_GetError());
}

bool DesktopWindow::HandleEvent(SDL_Window* window, const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        SDL_Keycode k = e.key.keysym.sym;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        bool toggle = k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER));
        // Only the first key down toggles, or holding F11 would flip the window back and forth.
        // Repeats and the key up still return true, so the caller can swallow them too.
        if (toggle && e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen(window);
        return toggle;
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        NoteWindowed(window);
    return false;
}

void DesktopWindow::Keep(SDL_Window* window) {
    if (!window || W().file.empty()) return;
    NoteWindowed(window);
    WindowPlacement p = W().windowed;
    p.fullscreen = Fullscreen(window);
    SaveWindowPlacement(W().file, p);
}
