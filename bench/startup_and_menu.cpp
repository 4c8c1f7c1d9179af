// Cold start to the first presented frame of the game against a bare SDL program that opens
// a window of the same size and presents one cleared frame; and the average frame time of the
// main menu (update and draw, offscreen). The start-up pair needs a display (run under
// xvfb-run); without one those two are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"

namespace {
// Absolute path of this program, set in main before any benchmark runs. It serves to start the
// program again and to find the game beside it.
std::string g_self;

// Runs in a child process of its own, so its time includes process start and library loading, as
// the game's does. The exit code tells the parent whether a window could be opened.
int BareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540,
                                     960, 0);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// std::system returns a wait status, not an exit code. A command that exits with 1 gives 1 here,
// and one whose status is not a normal exit gives -1, so callers need only compare with 0.
int Spawn(const std::string& cmd) {
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void BM_ColdStartGameFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    // Made outside the timed loop and shared by all iterations, so whatever the first run leaves
    // there is found by the next.
    const BenchDir data("start");
    std::string bin = std::filesystem::path(g_self).parent_path() / "popstack";
    // The single quotes keep paths with spaces in one piece when the shell splits the command.
    const std::string cmd =
        "'" + bin + "' --frames 1 --data-dir '" + data.dir() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (Spawn(cmd) != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
}
// The count is fixed because the library otherwise picks it from this process's own processor
// time, which hardly moves while it waits for a child.
BENCHMARK(BM_ColdStartGameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ColdStartBareSdlWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        if (Spawn("'" + g_self + "' --bare-window >/dev/null 2>&1") != 0) {
            state.SkipWithError("the bare program did not start");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartBareSdlWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainMenuFrame(benchmark::State& state) {
    Debug::EchoToStderr(false);
    // Preferences live in memory, so nothing saved on the machine affects the menu.
    Services::SetPrefs(MakeMemoryPrefStore());
    Settings::isCCPA_GDPR(true);
    std::string error;
    DesktopOptions o;
    o.headless = true;
    o.audio = false;
    if (!DesktopBackend::Init(o, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // With the hook set, each Engine::Frame below draws as well as updates, and both are timed.
    Engine::SetRenderHook(DesktopBackend::Render);
    RegisterAllScenes();
    SceneManager::LoadNow("MainMenu");
    for (int i = 0; i < 10; ++i) Engine::Frame(1.0f / 60.0f);  // caches warm
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    Engine::Reset();
    DesktopBackend::Shutdown();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    g_self = std::filesystem::absolute(argv[0]).string();
    // Checked before the benchmark library sees the arguments: the child started by
    // BM_ColdStartBareSdlWindow must open its window and leave, not run the benchmarks again.
    if (argc > 1 && std::string(argv[1]) == "--bare-window") return BareWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
