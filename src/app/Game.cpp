#include "app/Game.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/DataErasureSteps.h"
#include "app/GameLock.h"
#include "app/Notifications.h"
#include "app/ScriptFeatures.h"
#include "app/ScriptRunner.h"
#include "app/Utf8.h"
#include "app/Wiring.h"
#include "content/GameArtwork.h"
#include "platform/desktop/ArtCache.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/GameConfig.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/RegularFile.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebRequest.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "platform/sim/NotificationToast.h"
#include "scenes/Scenes.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A script is read whole before the game starts; like a settings file it has a cap.
constexpr size_t kMaxScriptBytes = 1 << 20;

std::string DataDir(const CommandLine& cmd) {
    return cmd.dataDir.empty() ? Application::persistentDataPath() : cmd.dataDir;
}

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "popstack: cannot create the data directory " << dir << ": " << ec.message()
                  << "\n";
        return false;
    }
    Application::persistentDataPath(dir);
    return true;
}

// The script's commands, or nullopt after saying on stderr why it cannot be played.
std::optional<std::vector<ScriptRunner::Command>> ReadScript(const std::string& path) {
    std::string text, why;
    if (!ReadRegularFile(path, kMaxScriptBytes, text, &why)) {
        std::cerr << "popstack: cannot read the script " << EscapeForTerminal(path) << ": " << why
                  << "\n";
        return std::nullopt;
    }
    std::string error;
    auto parsed = ScriptRunner::Parse(text, &error);
    if (!parsed)
        std::cerr << "popstack: " << EscapeForTerminal(path) << ": " << EscapeForTerminal(error)
                  << "\n";
    return parsed;
}

// One game per data directory; false (said on stderr) when another holds it.
bool LockDataDir(GameLock& lock, const std::string& dir) {
    std::string why;
    switch (lock.Take(dir, &why)) {
        case GameLock::Result::Taken:
            return true;
        case GameLock::Result::HeldByAnother:
            std::cerr << "popstack: the game is already running on the data directory "
                      << EscapeForTerminal(dir) << "\n";
            return false;
        case GameLock::Result::Unavailable:
            Debug::LogWarning("Cannot take the lock " + GameLock::FileIn(dir) + " (" + why +
                              "); another game on this data directory would not be noticed");
            return true;
    }
    return true;
}

std::unique_ptr<WallClock> ManualClockAtNow() {
    SystemClock system;
    auto now = system.NowLocal();
    return std::make_unique<ManualClock>(now ? *now : LocalDateTime{2026, 1, 1, 12, 0, 0});
}

// One frame of the game, with the notification toasts timed by the same real time.
void GameFrame(float dt) {
    NotificationToast::Tick(dt);
    Engine::Frame(dt);
}

void Shutdown() {
    WebClient::Shutdown();
    AnalyticsStandIn::WaitForPendingForTests();
    // The screens leave first: one that owes reminders places them while notifications last.
    Engine::Reset();
    UninstallNotifications();
    DesktopBackend::Shutdown();
    Services::prefs().Save();
    Debug::CloseFile();
}

DesktopOptions WindowOptions(const CommandLine& cmd, const std::string& dir, bool scripted) {
    DesktopOptions o;
    o.width = cmd.windowWidth;
    o.height = cmd.windowHeight;
    o.cacheDir = ArtCache::DefaultDir();
    // A script plays in the size it asks for and leaves the player's window as it was.
    o.sizeGiven = cmd.windowGiven || scripted;
    if (!scripted) o.placementFile = dir + "/window.json";
#ifdef __EMSCRIPTEN__
    o.width = WebPage::ViewportSize().x;
    o.height = WebPage::ViewportSize().y;
#endif
    return o;
}

bool g_backendReady = false;
bool EnsureOffscreen(std::string* error) {
    if (g_backendReady) return true;
    DesktopOptions o;
    o.headless = true;
    o.audio = false;
    o.cacheDir = ArtCache::DefaultDir();
    // Headless runs draw only when a screenshot is taken (Screenshot renders by itself).
    g_backendReady = DesktopBackend::Init(o, error);
    return g_backendReady;
}
}  // namespace

int RunGame(const CommandLine& cmd) {
    std::string dir = DataDir(cmd);
    if (!PrepareDataDir(dir)) return 2;
    GameLock lock;
    if (!LockDataDir(lock, dir)) return 1;
    Debug::OpenFile(dir + "/popstack.log");

    if (!cmd.configFile.empty()) {
        std::string error;
        if (!GameConfig::LoadFile(cmd.configFile, &error)) {
            std::cerr << "popstack: " << error << "\n";
            return 2;
        }
    }

    RegisterFeatureScriptCommands();
    std::vector<ScriptRunner::Command> script;
    bool scripted = !cmd.scriptFile.empty();
    if (scripted) {
        auto parsed = ReadScript(cmd.scriptFile);
        if (!parsed) return 2;
        script = std::move(*parsed);
    }

    bool headless = cmd.headless;
#ifdef __EMSCRIPTEN__
    // In the browser the page's address decides.
    headless = false;
#endif
    const DesktopOptions window = WindowOptions(cmd, dir, scripted);
    if (!headless) {
        // The launch screen is up while the stores open and the first screen is painted.
        std::string error;
        if (!DesktopBackend::OpenWindow(window, &error)) {
            std::cerr << "popstack: cannot open the window: " << error << "\n";
            return 1;
        }
#ifdef __EMSCRIPTEN__
        WebPage::FollowViewport(DesktopBackend::SetWindowSize);
        WebPage::AfterNextPaint();
#endif
    }

    std::unique_ptr<PrefStore> prefs = OpenSqlitePrefStore(dir + "/prefs.sqlite");
    if (!cmd.tracePrefsFile.empty()) {
        std::string error;
        prefs = TracePrefWrites(std::move(prefs), cmd.tracePrefsFile, &error);
        if (!prefs) {
            std::cerr << "popstack: --trace-prefs: " << EscapeForTerminal(error) << "\n";
            return 2;
        }
    }
    Services::SetPrefs(std::move(prefs));
    if (scripted)
        Services::SetClock(ManualClockAtNow());
    else
        Services::SetClock(std::make_unique<SystemClock>());
    // Virtual time runs far ahead of the network: each frame of a script waits for the
    // requests in flight, so a script plays the same on any machine.
    WebClient::lockstep(scripted);
    {
        std::string error;
        if (!InstallNotifications(dir, cmd.openNotification, &error)) {
            std::cerr << "popstack: " << error << "\n";
            return 2;
        }
    }
    WireDataErasure(dir, ArtCache::DefaultDir());
    Random::InitState(cmd.seed ? *cmd.seed : (scripted ? 1 : std::random_device{}()));

    WirePlatform();
    Content::WireArtwork();
    RegisterAllScenes();
    // A headless run has no one at a browser: web pages the game opens are only logged.
    if (headless)
        Application::SetUrlOpener([](const std::string& url) {
            Debug::Log("Headless run: the browser is not started for " + AddressForLog(url));
            return true;
        });
#ifdef __EMSCRIPTEN__
    // In the browser pages open in a new tab, and the page tells its tests which scene is on
    // screen.
    Application::SetUrlOpener(WebPage::OpenInNewTab);
    SceneManager::OnSceneLoaded(WebPage::SetScene);
#endif
    if (headless && !scripted)
        SceneManager::OnSceneLoaded(
            [](const std::string& name) { std::cout << "scene: " << name << std::endl; });

    if (!headless) {
        std::string error;
        if (!DesktopBackend::Init(window, &error)) {
            std::cerr << "popstack: cannot open the window: " << error << "\n";
            return 1;
        }
        g_backendReady = true;
        if (scripted) {
            // The script is the player: window events may close the game but not move
            // the pointer.
            Engine::SetInputHook([] {
                glm::vec2 pos = Input::fedPointer();
                bool held = Input::fedHeld();
                DesktopBackend::PumpEvents();
                Input::SetPointer(pos, held);
                Input::SetPointerPresent(true);
            });
        } else {
            Engine::SetInputHook(DesktopBackend::PumpEvents);
        }
        Engine::SetRenderHook([] {
            DesktopBackend::Render();
            DesktopBackend::Present();
        });
    }

    SceneManager::LoadNow(SceneManager::SceneNames().front());

    int status = 0;
    if (scripted) {
        ScriptRunner::Host host;
        // The wall clock runs with the script's virtual time.
        host.frame = [] {
            if (ManualClock* c = Services::manualClock()) c->Advance(kFrame);
            GameFrame(kFrame);
        };
        host.screenshot = [](const std::string& path, std::string* error) {
            if (!EnsureOffscreen(error)) return false;
            return DesktopBackend::Screenshot(path, error);
        };
#ifdef __EMSCRIPTEN__
        // Each frame of the script is drawn, and the browser has the page between two
        // (ScriptRunner::Frames).
        WebPage::SetScriptState("running");
        std::ostringstream failed;
        ScriptRunner runner(host, std::cout, failed);
        int failures = runner.Run(script);
        std::cerr << failed.str();
        std::string first = failed.str().substr(0, failed.str().find('\n'));
        WebPage::SetScriptState(failures == 0 ? "passed" : "failed: " + first);
        WebPage::SyncSaves();
        // The page stays: the game goes on in the browser's frames.
        WebPage::RunFrames([](float dt) { GameFrame(dt); });
        return failures == 0 ? 0 : 1;
#else
        ScriptRunner runner(host, std::cout, std::cerr);
        int failures = runner.Run(script);
        // What the player did was not all stored: the run did not do what it says.
        if (const long failed = FailedPrefCommits(); failed > 0) {
            std::cerr << "popstack: " << failed << " preference commit" << (failed == 1 ? "" : "s")
                      << " failed in this run (see the log)\n";
            ++failures;
        }
        status = failures == 0 ? 0 : 1;
#endif
    } else {
#ifdef __EMSCRIPTEN__
        WebPage::RunFrames([](float dt) { GameFrame(dt); });
        return 0;
#endif
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        long frames = 0;
        while (!Application::quitRequested() && (cmd.frames < 0 || frames < cmd.frames)) {
            auto now = clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            GameFrame(headless ? kFrame : dt);
            ++frames;
            if (headless) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    Shutdown();
    return status;
}
