/*
 * Keeps one process-wide state (window or offscreen surface, renderer, and what is built on it)
 * and turns SDL events into engine input and scenes into frames. OpenWindow or Init fills that
 * state; PumpEvents, Render and Present then run in turn, and Shutdown empties it so that a later
 * Init starts afresh. The first Present with a window also starts controllers and audio. Textures
 * belong to their renderer, so sprites and texts are released before it is destroyed.
 */
#include "platform/desktop/DesktopBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/DeferredAudio.h"
#include "platform/desktop/DesktopEvents.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/NotificationToastView.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/RenderContext.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/desktop/UiDraw.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/WorldRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Focus.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rendering.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/Vibration.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/CanvasPresenter.h"
#endif

namespace {

// The SDL pointers here are plain ones that the struct does not free: Shutdown does, and
// FollowCanvasSize for a surface and renderer it replaces.
struct BackendState {
    // Set as soon as SDL's subsystems are up, before the window or surface exists, so that
    // Shutdown also quits them after a start that failed half way.
    bool initialized = false;
    bool headless = false;
    bool audio = false;
    bool lateStart = false;  // controllers and the audio device join after the first present
    bool audioWanted = false;
    bool controllersOn = false;
    std::string cacheDir;
    DeferredAudio* deferredAudio = nullptr;  // owned by Audio
    bool paused = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless target, or the browser's canvas surface
    bool canvasSurface = false;      // the browser: drawn in software, the page shows the surface
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // the renderer fills pixels on the CPU
    std::unique_ptr<SpriteTextures> sprites;
    std::unique_ptr<TextRenderer> text;
    // Counts the calls of Render that draw, including those made by ReadPixels, not the frames
    // shown.
    long frame = 0;
    PointerFeed pointer;
    // Keyed by instance id, which stays with a pad while it is connected; a device index can shift
    // when another pad comes or goes.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
};

// OpenOutput and Shutdown assign into this one object, so a reference taken before them, as in
// Init, still points at the current state.
BackendState& S() {
    static BackendState s;
    return s;
}

// The colour of the bars beside the canvas.
Color BarColor() {
    return UiDraw::Pal(Palette::Darken(Palette::kTextDark, 0.55f));
}

// Mouse coordinates are window points; with high-DPI output they differ from pixels.
Letterbox InputBox() {
    BackendState& s = S();
    // A 540x960 window on a display of scale 2 has an output of 1080x1920, yet a click at its
    // centre says (270, 480). Fitted to 540x960 that is the centre; fitted to the pixels it would
    // be a quarter of the way in.
    if (s.window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(s.window, &w, &h);
        return Letterbox::Fit(w, h);
    }
    glm::ivec2 o = DesktopBackend::outputSize();
    return Letterbox::Fit(o.x, o.y);
}

void UpdateVibrator() {
    BackendState& s = S();
    if (s.controllers.empty()) {
        Handheld::SetVibrator(nullptr);
        return;
    }
    // Looks the pads up when it is called and captures none, so it cannot hold one that was closed
    // since. Strength runs to 0xFFFF: the low-frequency motor gets three quarters, the
    // high-frequency one all, for 140 ms.
    Handheld::SetVibrator([] {
        for (auto& [id, pad] : S().controllers) SDL_GameControllerRumble(pad, 0xC000, 0xFFFF, 140);
    });
}

void AddController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a pad that is already open returns the same object with one more reference. Closing
    // gives back only that reference, and the entry in the map stays usable.
    if (S().controllers.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    S().controllers[id] = pad;
    Debug::Log(fmt::format("Controller connected: {}",
                           SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
    UpdateVibrator();
}

void RemoveController(SDL_JoystickID id) {
    auto it = S().controllers.find(id);
    // A pad that was never opened, for instance because opening failed, has no entry and needs
    // nothing.
    if (it == S().controllers.end()) return;
    SDL_GameControllerClose(it->second);
    S().controllers.erase(it);
    UpdateVibrator();
}

void SetPaused(bool paused) {
    // Losing focus and going to the background can both arrive for one pause; the engine hears
    // only of the change.
    if (S().paused == paused) return;
    S().paused = paused;
    Engine::ApplicationPause(paused);
}

// The keyboard's focus ring: a bright outline with a dark edge, clear of what it rings.
void DrawFocusRing(RenderContext& ctx) {
    auto ring = Focus::ring();
    if (!ring) return;
    auto frame = [&](Rect r, float width, Color c) {
        Draw2D::Solid(ctx, Quad::FromRect(r.x, r.y, r.width, width), c);
        Draw2D::Solid(ctx, Quad::FromRect(r.x, r.y + r.height - width, r.width, width), c);
        Draw2D::Solid(ctx, Quad::FromRect(r.x, r.y, width, r.height), c);
        Draw2D::Solid(ctx, Quad::FromRect(r.x + r.width - width, r.y, width, r.height), c);
    };
    Rect r = *ring;
    // For a target whose left edge is x = 100, the dark band covers 91 to 98 and the gold one 93
    // to 96: 2 units of dark on either side of 3 of gold, then a gap of 2 before the target.
    Rect outer{r.x - 9, r.y - 9, r.width + 18, r.height + 18};
    frame(outer, 7, UiDraw::Pal(Palette::kTextDark, 0.85f));
    frame({outer.x + 2, outer.y + 2, outer.width - 4, outer.height - 4}, 3,
          UiDraw::Pal(Palette::kGold));
}

// A controller's pad and buttons as the keys they stand for: the pad and the left stick are
// the arrows, A is Return, B is Escape (back).
KeyCode ControllerKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

// The left stick past half way holds the arrow it points to.
void StickKeys(const SDL_ControllerAxisEvent& a) {
    constexpr Sint16 kHalf = 16000;
    KeyCode low = KeyCode::None, high = KeyCode::None;
    // An axis drives two opposite arrows, so both are set together; the other axes leave them at
    // None and are ignored below.
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) low = KeyCode::LeftArrow, high = KeyCode::RightArrow;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) low = KeyCode::UpArrow, high = KeyCode::DownArrow;
    if (low == KeyCode::None) return;
    static std::map<KeyCode, bool> held;
    // Axis events stream in while the stick moves, so a key is sent only when its state changes. X
    // values of 20000, 21000 and 5000 give one press of RightArrow, nothing, then its release. The
    // axis runs from -32768 to 32767.
    auto hold = [](KeyCode k, bool on) {
        if (on == held[k]) return;
        held[k] = on;
        if (on)
            Input::PressKey(k);
        else
            Input::ReleaseKey(k);
    };
    hold(low, a.value < -kHalf);
    hold(high, a.value > kHalf);
}

void HandleEvent(const SDL_Event& e) {
    BackendState& s = S();
    // The window code sees each event first, and one it takes goes no further.
    if (DesktopWindow::HandleEvent(s.window, e)) return;
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Closing the last window normally brings an SDL_QUIT as well, so Quit may be
                // called twice for one close.
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    s.pointer.Leave();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_MOUSEMOTION:
            // SDL can report a touch a second time as a mouse event with this id. The finger cases
            // below handle touches, so taking both would press twice. A real mouse is ignored too
            // while a finger is down, as both move the same pointer.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !s.pointer.finger)
                s.pointer.Move({(float)e.motion.x, (float)e.motion.y}, InputBox());
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !s.pointer.finger)
                s.pointer.Press({(float)e.button.x, (float)e.button.y}, InputBox());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !s.pointer.finger)
                s.pointer.Release({(float)e.button.x, (float)e.button.y}, InputBox());
            break;
        case SDL_MOUSEWHEEL:
            // With reversed ("natural") scrolling SDL marks the event as flipped, and the minus
            // turns the value back, so the sign means the same on both settings. preciseY keeps
            // the fractions of a notch that touchpads send.
            Input::AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                         : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, and the pointer takes window points
            // like the mouse: (0.5, 0.25) in a 540x960 window becomes (270, 240).
            Letterbox box = InputBox();
            glm::vec2 w{e.tfinger.x * box.windowWidth, e.tfinger.y * box.windowHeight};
            // The first finger down becomes the pointer until it lifts. A second one fails this
            // test and the id check after it, so its events are dropped and cannot move or end the
            // first one's drag.
            if (e.type == SDL_FINGERDOWN && !s.pointer.finger) {
                s.pointer.finger = e.tfinger.fingerId;
                s.pointer.Press(w, box);
            } else if (s.pointer.finger && *s.pointer.finger == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION) {
                    s.pointer.Move(w, box);
                } else if (e.type == SDL_FINGERUP) {
                    s.pointer.Release(w, box);
                    // Frees the pointer for the next finger, or for the mouse.
                    s.pointer.finger.reset();
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // A held key makes the system send further key-down events; only the first is a press.
            if (!e.key.repeat)
                if (KeyCode k = KeyFromSdl(e.key.keysym.sym); k != KeyCode::None)
                    Input::PressKey(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = KeyFromSdl(e.key.keysym.sym); k != KeyCode::None) Input::ReleaseKey(k);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (KeyCode k = ControllerKey(e.cbutton.button); k != KeyCode::None) Input::PressKey(k);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (KeyCode k = ControllerKey(e.cbutton.button); k != KeyCode::None)
                Input::ReleaseKey(k);
            break;
        case SDL_CONTROLLERAXISMOTION:
            StickKeys(e.caxis);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // This event carries a device index, while the removal below carries an instance id,
            // hence the different parameters of the two functions.
            AddController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(e.cdevice.which);
            break;
        default:
            break;
    }
}

// Built for each drawing, not kept, because its plain pointers go stale when FollowCanvasSize
// replaces the renderer and caches. On the launch screen sprites and text are still null.
RenderContext Context() {
    BackendState& s = S();
    RenderContext ctx;
    ctx.renderer = s.renderer;
    glm::ivec2 o = DesktopBackend::outputSize();
    ctx.box = Letterbox::Fit(o.x, o.y);
    ctx.sprites = s.sprites.get();
    ctx.text = s.text.get();
    ctx.frame = s.frame;
    ctx.software = s.software;
    return ctx;
}

// True when the renderer is GL on a driver that rasterises on the CPU (llvmpipe, softpipe).
bool GlRasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    // Matches names that start with "opengl", so "opengles2" too. Other renderers leave here,
    // before a GL function is looked up.
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Fetched through SDL, so the program need not link to GL itself. The call needs a current GL
    // context, which creating the GL renderer has made; when nothing comes back, the renderer is
    // kept as it is.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos;
}

// The audio device behind the deferred backend that Init set.
void OpenAudio() {
    // Present calls this only when audioWanted is set, and Init sets deferredAudio together with
    // it, so the pointer is not null here.
    BackendState& s = S();
    if (MixerAudio::OpenDevice()) {
        s.audio = true;
        s.deferredAudio->Attach(std::make_unique<MixerAudio>(ArtCache(s.cacheDir)));
    } else {
        Debug::LogWarning("Playing without sound");
        // Attaching null ends the waiting: loops gathered so far are dropped and later sounds are
        // ignored instead of piling up. s.audio stays false, so Shutdown does not close a device
        // that never opened.
        s.deferredAudio->Attach(nullptr);
    }
}

#ifdef __EMSCRIPTEN__
// The canvas surface at the window's size in device pixels, and a software renderer on it.
bool MakeCanvasSurface() {
    BackendState& s = S();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    // A side of 0 becomes 1, so that there is a pixel to draw on. FollowCanvasSize compares with
    // the same lower bound; without it, a canvas of size 0 would be rebuilt at every frame.
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    if (!s.surface) return false;
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    return s.renderer != nullptr;
}

// A new canvas size (the viewport turned or resized): a new surface and renderer, and the
// pictures and texts drawn anew for it at the next frame.
void FollowCanvasSize() {
    BackendState& s = S();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    if (!s.surface || (std::max(w, 1) == s.surface->w && std::max(h, 1) == s.surface->h)) return;
    // Taken down from the top: textures belong to the renderer, and the renderer draws into the
    // surface, so each goes before what it stands on.
    s.text.reset();
    s.sprites.reset();
    NotificationToastView::Release();
    SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    SDL_FreeSurface(s.surface);
    s.surface = nullptr;
    if (!MakeCanvasSurface()) {
        Debug::LogError(
            fmt::format("The canvas surface cannot follow the window: {}", SDL_GetError()));
        return;
    }
    // Blending is a setting of the renderer, so the one made in OpenOutput was lost with the old
    // renderer.
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.sprites = std::make_unique<SpriteTextures>(s.renderer, ArtCache(s.cacheDir));
    s.text = std::make_unique<TextRenderer>(s.renderer);
    if (!s.text->Open()) Debug::LogError("Fonts: cannot open them again for the new canvas size");
}
#endif

// Builds the message before Shutdown, whose own SDL calls could replace the error text. Shutdown
// then releases whatever was already opened, so callers can simply return this result.
bool Fail(std::string* error, const std::string& what) {
    std::string msg = what + ": " + SDL_GetError();
    if (error) *error = msg;
    Debug::LogError(msg);
    DesktopBackend::Shutdown();
    return false;
}

// The window (or the offscreen surface) and its renderer: what Init starts with, and all the
// launch screen needs.
bool OpenOutput(const DesktopOptions& o, std::string* error) {
    BackendState& s = S();
    // Callers come here only while nothing is open, since a fresh state laid over a live one would
    // lose its window and renderer. It also wipes everything stored earlier, which is why Init
    // sets cacheDir after this call.
    s = BackendState{};
    s.headless = o.headless;
    int w = std::max(o.width, 64), h = std::max(o.height, 64);
    // Set first, because SDL reads these when it creates textures and windows. In order: textures
    // scale with linear filtering, the click that focuses the window also counts as a click in it,
    // and an X11 desktop keeps its compositor running.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#ifdef __EMSCRIPTEN__
    // The browser presents after every frame the page's loop runs; SDL must not suspend the
    // game to present (only scripted play suspends, between its frames).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    if (o.headless) {
        // Without the video subsystem no display is needed; the software renderer draws straight
        // into the surface.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return Fail(error, "SDL events");
        s.initialized = true;
        s.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s.surface) return Fail(error, "Offscreen surface");
        s.renderer = SDL_CreateSoftwareRenderer(s.surface);
        if (!s.renderer) return Fail(error, "Software renderer");
    } else {
        // Controllers join after the first frame (see Present): finding them takes a while.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return Fail(error, "SDL video");
        // Only set for a window, so a headless run's Present never looks for controllers or opens
        // audio.
        s.lateStart = true;
        s.initialized = true;
        s.window =
            DesktopWindow::Open(Application::productName(), w, h, o.sizeGiven, o.placementFile);
        if (!s.window) return Fail(error, "Window");
        SDL_SetWindowMinimumSize(s.window, 180, 320);
#ifdef __EMSCRIPTEN__
        if (CanvasPresenter::SoftwareAsked()) {
            Debug::Log("The page asks for the software renderer");
            s.canvasSurface = true;
            if (!MakeCanvasSurface()) return Fail(error, "Canvas surface");
        }
#endif
        // Skipped when the canvas path above has already made a renderer.
        if (!s.renderer)
            s.renderer = SDL_CreateRenderer(s.window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!s.renderer) {
            Debug::LogWarning(
                fmt::format("No hardware renderer ({}); drawing in software", SDL_GetError()));
#ifdef __EMSCRIPTEN__
            s.canvasSurface = true;
            if (!MakeCanvasSurface()) return Fail(error, "Canvas surface");
#else
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
#endif
        }
        // Software renderers, the canvas one included, do not have a GL name and so pass this by.
        if (s.renderer && GlRasterisesInSoftware(s.renderer)) {
            // A GL driver without a GPU draws on the CPU as SDL's own renderer does, but
            // compiles a shader for every drawing state first: that costs more than a frame.
            Debug::Log("The GL driver draws in software; using the software renderer");
            // A window can have only one renderer, so the old one must go before the next is
            // created.
            SDL_DestroyRenderer(s.renderer);
            // Pictures go to the window as they are (shared memory), not through GL again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!s.renderer) return Fail(error, "Renderer");
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(s.renderer, &info) == 0) {
        // Asked of the renderer actually in use, as several paths lead here and a fallback may
        // have replaced the first choice. Render picks its way of filling the bars by it.
        s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Debug::Log(fmt::format("Renderer: {} ({}x{})", info.name ? info.name : "?", w, h));
    }
    return true;
}

// Clears the whole output to the bars' colour.
void ClearToBars() {
    BackendState& s = S();
    const SDL_Color bar = Draw2D::ToSdl(BarColor());
    SDL_SetRenderDrawColor(s.renderer, bar.r, bar.g, bar.b, 255);
    // Covers the whole target even where a clip rectangle is set.
    SDL_RenderClear(s.renderer);
}

// Puts what is drawn on screen (in the browser without WebGL, the page copies the surface).
void Show() {
    BackendState& s = S();
    // SDL may queue drawing calls until the present, so the surface is complete only after this
    // line and is copied to the page afterwards.
    SDL_RenderPresent(s.renderer);
#ifdef __EMSCRIPTEN__
    if (s.canvasSurface) CanvasPresenter::Present(s.surface);
#endif
}

// The launch screen: the bars, and the backdrop's two colours where the screens will be (what
// the screens without a camera draw under everything, without its painted texture).
void DrawLaunchScreen() {
    // Runs before Init has made the sprites and opened the fonts, so it may use only plain fills
    // and gradients.
    ClearToBars();
    Draw2D::Gradient(Context(),
                     Quad::FromRect(0, 0, Letterbox::kCanvasWidth, Letterbox::kCanvasHeight),
                     UiDraw::Pal(Palette::kBackgroundBottom), UiDraw::Pal(Palette::kBackgroundTop));
    Show();
}

}  // namespace

bool DesktopBackend::OpenWindow(const DesktopOptions& o, std::string* error) {
    BackendState& s = S();
    // A second call does nothing and does not compare its options with those of the open window.
    if (s.initialized) return true;
    if (!OpenOutput(o, error)) return false;
    if (!o.headless) DrawLaunchScreen();
    return true;
}

bool DesktopBackend::Init(const DesktopOptions& o, std::string* error) {
    BackendState& s = S();
    // The sprites tell a finished Init from a bare OpenWindow, which leaves a renderer but no
    // caches; in that case the rest is completed on the open window.
    if (s.sprites) return true;
    if (!s.initialized && !OpenOutput(o, error)) return false;
    IMG_Init(IMG_INIT_PNG);
    s.sprites = std::make_unique<SpriteTextures>(s.renderer, ArtCache(o.cacheDir));
    s.text = std::make_unique<TextRenderer>(s.renderer);
    if (!s.text->Open()) {
        std::string msg = std::string("Fonts: cannot open ") + TextRenderer::kRegularFont;
        if (error) *error = msg;
        // Also closes a window that OpenWindow had opened earlier, so after a failure nothing is
        // left half started.
        Shutdown();
        return false;
    }
    s.cacheDir = o.cacheDir;
    if (!o.headless && o.audio) {
        s.audioWanted = true;
        auto deferred = std::make_unique<DeferredAudio>();
        // Taken before the move, as Audio becomes the owner. OpenAudio needs it to attach the
        // device, and Shutdown to know that a backend was set.
        s.deferredAudio = deferred.get();
        Audio::SetBackend(std::move(deferred));
    }
    return true;
}

void DesktopBackend::PumpEvents() {
    BackendState& s = S();
    if (!s.initialized) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Called once the queue is drained, and also when no event came: the second half of a quick
    // click may still be due from the frame before.
    s.pointer.Feed();
}

namespace {

// The bars beside the canvas rectangle `canvas`, in their colour.
void FillBars(const SDL_Rect& canvas) {
    BackendState& s = S();
    const glm::ivec2 o = DesktopBackend::outputSize();
    const int bottom = canvas.y + canvas.h, right = canvas.x + canvas.w;
    // The side bars span only the canvas's height, so no two bars overlap. A canvas 540 wide and
    // 960 high at x = 230 in a 1000x960 output gives empty top and bottom bars, which are skipped,
    // and side bars 230 wide at x = 0 and x = 770.
    const SDL_Rect bars[4] = {{0, 0, o.x, canvas.y},
                              {0, bottom, o.x, o.y - bottom},
                              {0, canvas.y, canvas.x, canvas.h},
                              {right, canvas.y, o.x - right, canvas.h}};
    SDL_Color bar = Draw2D::ToSdl(BarColor());
    SDL_SetRenderDrawColor(s.renderer, bar.r, bar.g, bar.b, 255);
    // The colour is opaque, so plain writing gives the same result as blending with less work.
    // Blending is switched back on at the end because later drawing relies on it.
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(s.renderer, &r);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace

void DesktopBackend::Render() {
    BackendState& s = S();
#ifdef __EMSCRIPTEN__
    // Comes before the check below, since it can replace the renderer or fail and leave none.
    if (s.canvasSurface) FollowCanvasSize();
#endif
    // Between OpenWindow and the end of Init there is a renderer but no text yet, so nothing is
    // drawn and the launch screen stays.
    if (!s.renderer || !s.text) return;
    ++s.frame;
    s.sprites->BeginFrame(s.frame);
    s.text->BeginFrame(s.frame);
    RenderContext ctx = Context();
    SDL_RenderSetClipRect(s.renderer, nullptr);
    const SDL_Rect clip = Draw2D::CanvasPixels(ctx.box);
    if (s.software) {
        FillBars(clip);  // the sky covers the canvas: clearing it too would fill it twice
    } else {
        // A GPU starts a frame best from a clear (a phone's tiled one then loads nothing of the
        // last frame), and clearing costs it next to nothing.
        ClearToBars();
    }
    // Set after the bars are filled: from here on, nothing that reaches past the canvas can paint
    // over them.
    SDL_RenderSetClipRect(s.renderer, &clip);
    const Camera* camera = Camera::main();
    // Later calls paint over earlier ones: the focus ring lies over the canvases, the ad overlay
    // over the ring, and the toast on top. Without a main camera the sky is still drawn and the
    // world left out.
    WorldRenderer::DrawSky(ctx, camera);
    if (camera) WorldRenderer::DrawWorld(ctx, *camera);
    UiRenderer::DrawCanvases(ctx);
    DrawFocusRing(ctx);
    AdOverlayView::Draw(ctx);
    NotificationToastView::Draw(ctx);
    SDL_RenderSetClipRect(s.renderer, nullptr);
}

void DesktopBackend::Present() {
    BackendState& s = S();
    if (!s.renderer) return;
    Show();
    if (!s.lateStart) return;
    // The first frame is on screen: now what the player only needs a moment later.
    s.lateStart = false;
    // Pads already plugged in are announced as added events, so AddController opens them during a
    // later PumpEvents. lateStart is cleared beforehand, so a failure here is not tried again at
    // each frame.
    s.controllersOn = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!s.controllersOn) Debug::LogWarning(fmt::format("No controllers: {}", SDL_GetError()));
    if (s.audioWanted) OpenAudio();
}

bool DesktopBackend::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
    BackendState& s = S();
    if (!s.renderer) return false;
    // Draws again because the contents of the back buffer are undefined after a present. The size
    // is read afterwards, as Render may have changed it to follow the canvas.
    Render();
    glm::ivec2 o = outputSize();
    width = o.x;
    height = o.y;
    pixels.assign((size_t)width * height, 0);
    // If this read fails, width, height and a zeroed buffer have already been handed to the
    // caller.
    return SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(),
                                width * 4) == 0;
}

bool DesktopBackend::Screenshot(const std::string& path, std::string* error) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        Debug::LogError(msg);
        return false;
    };
    if (!ReadPixels(px, w, h))
        return fail(std::string("Screenshot: cannot read the picture: ") + SDL_GetError());
    // The surface borrows the memory of px and does not copy it, so px must outlive it; freeing
    // the surface leaves px alone.
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surf) return fail(std::string("Screenshot: ") + SDL_GetError());
    std::string why;
    const bool saved = SavePngFile(surf, path, &why);
    SDL_FreeSurface(surf);
    if (!saved) return fail("Screenshot " + path + ": " + why);
    return true;
}

void DesktopBackend::Shutdown() {
    BackendState& s = S();
    if (s.deferredAudio) Audio::SetBackend(nullptr);  // sources' chunks go before the device
    if (s.audio) MixerAudio::CloseDevice();
    if (!s.controllers.empty()) {
        for (auto& [id, pad] : s.controllers) SDL_GameControllerClose(pad);
        s.controllers.clear();
        Handheld::SetVibrator(nullptr);
    }
    // This and the two caches let go of their textures while the renderer still exists.
    NotificationToastView::Release();
    s.text.reset();
    s.sprites.reset();
    // The renderer goes before the surface or window it draws to.
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);
    if (s.window) {
        // Has to come before the window is destroyed, while it can still be asked about.
        DesktopWindow::Keep(s.window);
        SDL_DestroyWindow(s.window);
    }
    if (s.controllersOn) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The same flags as OpenOutput started, because SDL counts the starts of each subsystem.
    if (s.initialized)
        SDL_QuitSubSystem(s.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS));
    // Leaves null pointers and false flags, so a second Shutdown does not free anything twice and
    // Init can start again.
    s = BackendState{};
}

// Already true after OpenWindow, before Init has completed the backend.
bool DesktopBackend::initialized() {
    return S().renderer != nullptr;
}
bool DesktopBackend::headless() {
    return S().headless;
}
// Stays false until the first Present, even when sound was asked for.
bool DesktopBackend::audioOpen() {
    return S().audio;
}

// Gives (0, 0) while there is no renderer.
glm::ivec2 DesktopBackend::outputSize() {
    int w = 0, h = 0;
    if (S().renderer) SDL_GetRendererOutputSize(S().renderer, &w, &h);
    return {w, h};
}

std::optional<glm::vec2> DesktopBackend::WindowToCanvas(glm::vec2 p) {
    return InputBox().ToCanvas(p);
}

void DesktopBackend::SetWindowSize(glm::ivec2 size) {
    // Does nothing in a headless run, whose surface keeps the size it was made with.
    if (S().window) SDL_SetWindowSize(S().window, std::max(size.x, 1), std::max(size.y, 1));
}

size_t DesktopBackend::cachedTextures() {
    BackendState& s = S();
    // Either cache may be missing, before Init or after Shutdown, and then counts as 0.
    return (s.sprites ? s.sprites->size() : 0) + (s.text ? s.text->size() : 0);
}
