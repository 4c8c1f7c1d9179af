/*
 * Keeps scene builders by name and switches between them in two steps. LoadScene only notes an
 * index as pending; ApplyPendingLoad later unloads the old scene, runs the builder and tells the
 * listeners. All of it shares one registry, in which a scene's build index is its position in the
 * list.
 */
#include "platform/engine/SceneManager.h"

#include <optional>

#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

namespace {
struct Registry {
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
    Scene active;
    std::optional<int> pending;
    std::vector<std::function<void(const std::string&)>> loaded;
};
Registry& R() {
    // Built on first use, so scenes can be registered even during static initialisation.
    static Registry r;
    return r;
}
int IndexOf(const std::string& name) {
    auto& s = R().scenes;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].first == name) return (int)i;
    return -1;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    int i = IndexOf(name);
    if (i >= 0) {
        // Registering a known name again swaps the builder in place, so the build indices stay as
        // they were.
        R().scenes[i].second = std::move(builder);
        return;
    }
    R().scenes.emplace_back(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) {
    return IndexOf(name) >= 0;
}
int SceneManager::sceneCountInBuildSettings() {
    return (int)R().scenes.size();
}
std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : R().scenes) out.push_back(n);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) {
        Debug::LogError(fmt::format(
            "Scene '{}' cannot be loaded: no scene of that name is in the build", name));
        return;
    }
    // A later request before the load is applied replaces this one.
    R().pending = i;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= (int)R().scenes.size()) {
        Debug::LogError(
            fmt::format("Scene with build index {} cannot be loaded: the build has {} scenes",
                        buildIndex, R().scenes.size()));
        return;
    }
    R().pending = buildIndex;
}

Scene SceneManager::GetActiveScene() {
    return R().active;
}
bool SceneManager::loadPending() {
    return R().pending.has_value();
}

void SceneManager::ApplyPendingLoad() {
    auto& r = R();
    if (!r.pending) return;
    int i = *r.pending;
    // Cleared before the builder and callbacks run, so that a LoadScene made by them stays pending
    // for the next call instead of being wiped.
    r.pending.reset();
    World::Get().UnloadScene();
    // Skybox and insets are reset before the build, which leaves the new scene free to set its
    // own.
    RenderSettings::skybox(nullptr);
    Canvas::ReserveInsets(0, 0);
    // Set before the build, so a builder that asks for the active scene gets the new one.
    r.active = {r.scenes[i].first, i};
    Debug::Log(fmt::format("Scene loaded: {}", r.active.name));
    // The copy matters because registering can reallocate the list or replace this very builder
    // while it runs.
    auto builder = r.scenes[i].second;  // the builder may register scenes
    Build([&] {
        if (builder) builder();
    });
    // Iterates over a copy, so a callback may add another; that one is first called at the next
    // load.
    auto callbacks = r.loaded;
    for (auto& f : callbacks) f(r.active.name);
}

void SceneManager::LoadNow(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) {
        LoadScene(name);  // logs the error
        return;
    }
    R().pending = i;
    ApplyPendingLoad();
}

void SceneManager::ClearRegistry() {
    R().scenes.clear();
    // The pending index must go with the list it points into.
    R().pending.reset();
    R().active = {};
    R().loaded.clear();
}

void SceneManager::ResetActive() {
    // Scenes and load callbacks stay registered here, unlike in ClearRegistry.
    R().pending.reset();
    R().active = {};
}

void SceneManager::OnSceneLoaded(std::function<void(const std::string&)> f) {
    R().loaded.push_back(std::move(f));
}
