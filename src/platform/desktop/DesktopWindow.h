#pragma once
#include <string>

struct SDL_Window;
union SDL_Event;

// The game's window: opened where the player left it (the placement kept in a file, unless a
// size was asked for), F11 or Alt+Enter between a window and the full screen, and its
// place and size written back when the game closes.
namespace DesktopWindow {
// `placementFile` empty: nothing is kept. `sizeGiven`: the asked size wins over the kept one.
SDL_Window* Open(const std::string& title, int width, int height, bool sizeGiven,
                 const std::string& placementFile);
// Whether the event was the window's own (a fullscreen key, a move or resize to remember);
// a fullscreen key does not reach the game.
bool HandleEvent(SDL_Window* window, const SDL_Event& e);
void ToggleFullscreen(SDL_Window* window);
bool Fullscreen(SDL_Window* window);
// Writes the placement (the windowed one, when full screen) to the file given to Open.
void Keep(SDL_Window* window);
}  // namespace DesktopWindow
