#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <set>

#include "platform/engine/Component.h"

// A shape that pointer hits and trigger contacts test against, in the object's local space.
class Collider : public Component {
public:
    Collider() { ++instances_; }
    ~Collider() override { --instances_; }
    static int instances() { return instances_; }
    enum class Shape { Box, Sphere, Box2D, Circle2D };
    Shape shape() const { return shape_; }
    void shape(Shape s) { shape_ = s; }
    glm::vec3 center() const { return center_; }
    void center(glm::vec3 c) { center_ = c; }
    glm::vec3 size() const { return size_; }  // box edges; x is the diameter for circles
    void size(glm::vec3 s) { size_ = s; }
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool t) { isTrigger_ = t; }
    // Distance along the ray to the hit, if any (ray in world space).
    std::optional<float> Raycast(glm::vec3 origin, glm::vec3 dir) const;
    // Whether a world point lies inside (2D shapes ignore z).
    bool ContainsPoint(glm::vec3 world) const;
    // World-space bounds.
    void Bounds(glm::vec3& mn, glm::vec3& mx) const;

private:
    Shape shape_ = Shape::Box;
    glm::vec3 center_{0}, size_{1};
    bool isTrigger_ = false;
    static inline int instances_ = 0;
};

// Marks an object that moves and so raises trigger contacts with the colliders it enters.
class Rigidbody : public Component {
public:
    Rigidbody() { ++instances_; }
    ~Rigidbody() override { --instances_; }
    static int instances() { return instances_; }
    bool isKinematic = true;
    std::set<const Collider*> touching;

private:
    static inline int instances_ = 0;
};

class Physics {
public:
    // The first collider hit by a ray from the camera through a screen point.
    static Collider* PickAtScreen(glm::vec2 screen);
    // Raises OnTriggerEnter for contacts that began since the last step.
    static void StepTriggers();
};
