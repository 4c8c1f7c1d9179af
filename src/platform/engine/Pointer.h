#pragma once
#include <glm/glm.hpp>

class GameObject;
class Graphic;

// Delivers pointer enter / down / up / exit / click / drag to UI elements and colliders by
// hit tests, the UI on top.
class PointerDispatch {
public:
    // The topmost UI raycast target under a canvas point, or nullptr.
    static Graphic* HitUI(glm::vec2 point);
    // What the pointer hits: a UI element first, else a collider's object.
    static GameObject* Hit(glm::vec2 point);
    // One frame of pointer events (after Input::BeginFrame).
    static void Process();
    // A full-screen layer above the game (an ad) takes the pointer while it is up.
    static void Block(bool blocked);
    static void Reset();
};
