#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;
class Transform;

// A template authored as code: it builds one copy of itself under the given parent and
// returns the copy's root. References inside the copy point into the copy.
using Prefab = std::function<GameObject*(Transform* parent)>;

// Builds a copy under `parent` (a root when null); the copy's components wake together
// when it is complete, so fields set by the template are in place for their Awake.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                        Transform* parent);
