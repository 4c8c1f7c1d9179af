#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

struct DesktopOptions {
    int width = 540, height = 960;
    // Offscreen software rendering: no window, no audio device, no X server needed.
    bool headless = false;
    bool audio = true;
    // Where painted art and synthesised sounds are kept between runs (see ArtCache); empty
    // paints everything afresh.
    std::string cacheDir;
    // Where the window's place and size are kept between runs (empty: nowhere), and whether
    // the size above was asked for (it then wins over the kept one).
    std::string placementFile;
    bool sizeGiven = false;
};

// The desktop platform: a window (or an offscreen picture), the renderer of the loaded
// scenes, mouse / touch / keyboard input, the audio mixer and controller rumble. It uploads
// the pictures and sounds of the painter and synth wired into Artwork.
//
// Typical loop:
//   DesktopBackend::Init(options, &error);
//   Engine::SetInputHook(DesktopBackend::PumpEvents);
//   Engine::SetRenderHook(DesktopBackend::Render);
//   while (!Application::quitRequested()) { Engine::Frame(dt); DesktopBackend::Present(); }
//   DesktopBackend::Shutdown();
class DesktopBackend {
public:
    static bool Init(const DesktopOptions& options, std::string* error);
    // Opens the window and shows the launch screen in it at once (the bars and the backdrop's
    // colours), before the stores open and the first screen is painted; Init then completes
    // the backend. Headless runs only get their offscreen surface.
    static bool OpenWindow(const DesktopOptions& options, std::string* error);
    // Window events into the engine: the mouse acts as touch 0 (touch events as well), keys,
    // closing the window quits, focus lost / regained pauses / resumes. Clicks on the ad
    // overlay go to the overlay, not to the game. A press and release within one frame
    // reach the game over two frames, so quick clicks still click.
    static void PumpEvents();
    // Draws the loaded scenes: the world through the main camera, the canvases, the overlay.
    static void Render();
    static void Present();
    // Renders the current state and writes it as a PNG (window or offscreen).
    static bool Screenshot(const std::string& pngPath, std::string* error);
    static void Shutdown();

    static bool initialized();
    static bool headless();
    static bool audioOpen();
    // The drawing surface in pixels.
    static glm::ivec2 outputSize();
    // Renders the current state and reads it back: 0xRRGGBBAA words, rows top to bottom.
    static bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);
    // The canvas point under a window point (mouse coordinates); nothing on a letterbox bar.
    static std::optional<glm::vec2> WindowToCanvas(glm::vec2 windowPoint);
    // Gives the window a new size in points (the browser's viewport after a resize).
    static void SetWindowSize(glm::ivec2 size);
    // Cached textures (sprites and labels), for tests of the caches.
    static size_t cachedTextures();
};
