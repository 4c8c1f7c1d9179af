/*
 * Drives the engine by calling the subsystems in a fixed order once per frame, with three optional
 * hooks run at set points. Time and input move first, so later steps read one consistent snapshot.
 * Destroyed objects are flushed after rendering, and a pending scene load comes last.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Focus.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/services/WebRequest.h"

namespace {
// A function-local static exists from its first use, so a hook can be set during static
// initialisation. An empty hook is skipped by Frame.
std::function<void()>& RenderHook() {
    static std::function<void()> h;
    return h;
}
std::function<void()>& InputHook() {
    static std::function<void()> h;
    return h;
}
std::function<void()>& FrameHook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void Engine::SetRenderHook(std::function<void()> hook) {
    RenderHook() = std::move(hook);
}
void Engine::SetInputHook(std::function<void()> hook) {
    InputHook() = std::move(hook);
}
void Engine::SetFrameHook(std::function<void()> hook) {
    FrameHook() = std::move(hook);
}

void Engine::Frame(float realDt) {
    World& w = World::Get();
    Time::Advance(realDt);
    if (InputHook()) InputHook()();
    Input::BeginFrame();
    if (FrameHook()) FrameHook()();
    ApplyLayouts();
    PointerDispatch::Process();
    Focus::Process();
    w.StartPending();
    Physics::StepTriggers();
    w.UpdateAll();
    w.StepRoutinesAndInvokes();
    Tweens::Update();
    w.LateUpdateAll();
    WebClient::Poll();
    // Layouts run again because late updates and web completions come after the first pass, and
    // the render hook follows.
    ApplyLayouts();
    if (RenderHook()) RenderHook()();
    w.FlushDestroyed();
    SceneManager::ApplyPendingLoad();
}

void Engine::Advance(float seconds, float frameDt) {
    // Rounds to the nearest whole frame: 0.5 s at 1/60 gives 30, and less than half a frame gives
    // none.
    int frames = (int)(seconds / frameDt + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(frameDt);
}

void Engine::ApplicationPause(bool paused) {
    World::Get().SendApplicationPause(paused);
}

void Engine::Reset() {
    World::Get().Clear();
    Tweens::Clear();
    Input::Reset();
    PointerDispatch::Reset();
    Focus::Reset();
    Time::Reset();
    Text::ForgetSizeScale();
    SceneManager::ResetActive();
}
