// The cost of one frame of every scene, split into the update (components, routines, tweens,
// physics: Engine::Frame without drawing) and the render (the desktop backend drawing the
// scene offscreen in software, as the window does where the GL driver has no GPU). Each scene
// is loaded fresh and run for a second first, so caches are warm and entrance animations
// have settled. The cold start is bench_startup's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "content/GameArtwork.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Loads `scene` on a fresh engine with the offscreen backend; false (and a skip) on failure.
bool Enter(benchmark::State& state, const std::string& scene) {
    Debug::EchoToStderr(false);
    Engine::Reset();
    Services::SetPrefs(MakeMemoryPrefStore());
    Settings::isCCPA_GDPR(true);
    WirePlatform();
    Content::WireArtwork();
    DesktopOptions o;
    o.headless = true;
    o.audio = false;
    // POPSTACK_BENCH_WINDOW=WxH measures at another size (a phone's device pixels, say).
    if (const char* size = std::getenv("POPSTACK_BENCH_WINDOW"))
        std::sscanf(size, "%dx%d", &o.width, &o.height);
    std::string error;
    if (!DesktopBackend::Init(o, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    RegisterAllScenes();
    Engine::SetRenderHook(DesktopBackend::Render);
    SceneManager::LoadNow(scene);
    for (int i = 0; i < 60; ++i) Engine::Frame(kFrame);
    // A scene that moves on by itself (the splash after its seconds) is measured where it went.
    std::string now = SceneManager::GetActiveScene().name;
    if (now != scene) state.SetLabel("moved on to " + now);
    return true;
}

void Leave() {
    Engine::SetRenderHook(nullptr);
    Engine::Reset();
    DesktopBackend::Shutdown();
}

void Update(benchmark::State& state, const std::string& scene) {
    if (!Enter(state, scene)) return Leave();
    Engine::SetRenderHook(nullptr);
    for (auto _ : state) Engine::Frame(kFrame);
    Leave();
}

void Render(benchmark::State& state, const std::string& scene) {
    if (!Enter(state, scene)) return Leave();
    for (auto _ : state) DesktopBackend::Render();
    Leave();
}
}  // namespace

int main(int argc, char** argv) {
    Debug::EchoToStderr(false);
    RegisterAllScenes();
    const std::vector<std::string> scenes = SceneManager::SceneNames();
    for (const std::string& scene : scenes) {
        benchmark::RegisterBenchmark(("Update/" + scene).c_str(), Update, scene)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Render/" + scene).c_str(), Render, scene)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
