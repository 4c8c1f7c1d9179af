/*
 * Connects the game to its page through small JavaScript functions, which the C++ functions wrap
 * in strings, booleans and sizes. RunFrames and FollowViewport each store one callback in a
 * function-local static, since the browser calls plain functions that capture nothing; OneFrame
 * and OnResize then call what was stored. A later call replaces the stored callback.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

// clang-format off
EM_JS(int, popstack_saves_persistent, (), { return Module.popstackSavesPersistent ? 1 : 0; });
// Does nothing when the page has not installed the hook.
EM_JS(void, popstack_sync_saves, (), { if (Module.popstackSyncSaves) Module.popstackSyncSaves(); });
EM_JS(void, popstack_set_dataset, (const char* key, const char* value), {
    document.body.dataset[UTF8ToString(key)] = UTF8ToString(value);
});
// At least 1, so a collapsed window never gives a zero size.
EM_JS(int, popstack_viewport_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, popstack_viewport_height, (), { return Math.max(1, Math.round(window.innerHeight)); });
EM_JS(int, popstack_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});
// One media query list, kept: its `matches` follows the system's setting.
EM_JS(int, popstack_prefers_reduced_motion, (), {
    if (!window.matchMedia) return 0;
    var q = Module.popstackReducedMotion ||
            (Module.popstackReducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)"));
    return q.matches ? 1 : 0;
});
// The time each frame took, the last few hundred, for the benchmarks.
EM_JS(void, popstack_note_frame, (double ms), {
    var f = Module.popstackFrameMs || (Module.popstackFrameMs = []);
    f.push(ms);
    if (f.length > 600) f.shift();
});
// clang-format on

// web/page_library.js: resumes once the browser has shown what is drawn.
extern "C" void popstack_after_next_paint();

namespace WebPage {
namespace {
std::function<void(float)>& Frame() {
    static std::function<void(float)> f;
    return f;
}
std::function<void(glm::ivec2)>& Resized() {
    static std::function<void(glm::ivec2)> f;
    return f;
}
// 0 means that no frame has run yet.
double g_last = 0;

void OneFrame() {
    const double now = emscripten_get_now();
    // The first frame has no earlier one to measure from and gets 1/60 s. Later a gap of 20 ms
    // gives 0.02, with no upper limit after a long pause.
    const float dt = g_last == 0 ? 1.0f / 60.0f : static_cast<float>((now - g_last) / 1000.0);
    g_last = now;
    Frame()(dt);
    // Counts the time spent inside the frame, not the gap between frames.
    popstack_note_frame(emscripten_get_now() - now);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    if (Resized()) Resized()(ViewportSize());
    return EM_FALSE;
}
}  // namespace

std::string DataDir() {
    return "/save";
}

bool SavesPersistent() {
    return popstack_saves_persistent() != 0;
}

void SyncSaves() {
    popstack_sync_saves();
}

void RunFrames(std::function<void(float)> frame) {
    Frame() = std::move(frame);
    // The callback must be stored before this. The first 0 lets the browser set the pace; the
    // second makes the call return, so the caller's locals may be gone when `frame` runs.
    emscripten_set_main_loop(OneFrame, 0, 0);
}

void AfterNextPaint() {
    popstack_after_next_paint();
}

void SetScene(const std::string& name) {
    popstack_set_dataset("scene", name.c_str());
}

void SetScriptState(const std::string& state) {
    popstack_set_dataset("script", state.c_str());
}

glm::ivec2 ViewportSize() {
    return {popstack_viewport_width(), popstack_viewport_height()};
}

void FollowViewport(std::function<void(glm::ivec2)> resized) {
    Resized() = std::move(resized);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
}

bool PrefersReducedMotion() {
    return popstack_prefers_reduced_motion() != 0;
}

bool OpenInNewTab(const std::string& url) {
    return popstack_open_tab(url.c_str()) != 0;
}

}  // namespace WebPage
