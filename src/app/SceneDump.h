#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>

class GameObject;

// Scripts and the dump speak design coordinates: points of the 540 x 960 design screen,
// origin top left, y down; what a window of that size gives as mouse coordinates. The game's
// canvas units (origin bottom left, y up) map to them as the desktop's letterbox maps them.
constexpr float kDesignWidth = 540.0f, kDesignHeight = 960.0f;
glm::vec2 DesignToCanvas(glm::vec2 design);
glm::vec2 CanvasToDesign(glm::vec2 canvas);

// Where an object is drawn on the screen, in design coordinates: a UI element's rectangle,
// or the bounds of a sprite's quad or a mesh as the main camera projects them. Nothing for
// an inactive object, one that draws nothing, or one whose drawing lies wholly behind the
// camera.
struct DesignRect {
    float x = 0, y = 0, width = 0, height = 0;
};
std::optional<DesignRect> ScreenRectOf(GameObject* o);

// The loaded scenes as JSON: every object's path, active state, components by class name,
// labels' texts, buttons with their bindings and interactable state, and the screen
// rectangle ("rect": x, y, width, height in design coordinates) of whatever it draws; then
// the ad overlay's pictures and controls that are up ("overlay": banner, reviewCard, notNow,
// fullScreen, close), each with its rectangle.
nlohmann::json DumpScene();

// Finds an object for a script: a path of names from a root ("Canvas/Panel/Agree"), or a
// button's binding "@Class.Method" (the first active, interactable button bound to it).
GameObject* FindTarget(const std::string& target);
