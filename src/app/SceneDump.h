#pragma once
#include <nlohmann/json.hpp>

class GameObject;

// The loaded scenes as JSON: every object's path, active state, components by class name,
// labels' texts, and buttons with their bindings and interactable state.
nlohmann::json DumpScene();

// Finds an object for a script: a path of names from a root ("Canvas/Panel/Agree"), or a
// button's binding "@Class.Method" (the first active, interactable button bound to it).
GameObject* FindTarget(const std::string& target);
