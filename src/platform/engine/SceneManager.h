#pragma once
#include <functional>
#include <string>
#include <vector>

struct Scene {
    std::string name;
    int buildIndex = -1;
};

// The registry of named scene builders and the loader. A load is applied at the end of the
// frame: every object not marked to survive is destroyed, then the builder runs and the new
// objects wake (Awake and OnEnable of all of them before any Start).
class SceneManager {
public:
    using Builder = std::function<void()>;
    // Build indices follow the order of registration.
    static void Register(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static int sceneCountInBuildSettings();
    static std::vector<std::string> SceneNames();

    // An unknown name or index is an error line in the log and keeps the current scene.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static bool loadPending();

    // Engine side.
    static void ApplyPendingLoad();
    // Loads at once (start of the game, tests).
    static void LoadNow(const std::string& name);
    static void ClearRegistry();
    static void ResetActive();
    // Called after every load with the new scene's name (the play command prints it).
    static void OnSceneLoaded(std::function<void(const std::string&)> f);
};
