#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

// A material: named colours ("_Color" is the main one).
class Material {
public:
    Material() = default;
    explicit Material(Color c) { colors_["_Color"] = c; }
    Color color() const { return GetColor("_Color"); }
    void color(Color c) { colors_["_Color"] = c; }
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    Color GetColor(const std::string& name) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? Colors::white : it->second;
    }
    bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }

private:
    std::map<std::string, Color> colors_;
};

// The scene's sky: a vertical gradient from "_SkyTint" (top) to "_GroundColor" (bottom).
class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void skybox(std::shared_ptr<Material> m);
};

class SpriteRenderer : public Component {
public:
    SpritePtr sprite() const { return sprite_; }
    void sprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int o) { sortingOrder_ = o; }
    // World size of the picture at scale 1.
    glm::vec2 size() const { return size_; }
    void size(glm::vec2 s) { size_ = s; }

private:
    SpritePtr sprite_;
    Color color_ = Colors::white;
    int sortingOrder_ = 0;
    glm::vec2 size_{1, 1};
};

enum class MeshKind { Box, Cylinder, Disc, Sphere, RoundedPad };

// Draws a unit mesh scaled by the transform, with a material of its own.
class MeshRenderer : public Component {
public:
    MeshKind mesh() const { return mesh_; }
    void mesh(MeshKind m) { mesh_ = m; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    // Lower orders are drawn first, whatever their depth: a floor (and what lies flat on it)
    // under everything that stands on it. Within one order, far to near.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int o) { sortingOrder_ = o; }

private:
    MeshKind mesh_ = MeshKind::Box;
    Material material_;
    int sortingOrder_ = 0;
};

class Camera : public Component {
public:
    static Camera* main();  // tagged "MainCamera", else the first active camera
    float fieldOfView() const { return fov_; }
    void fieldOfView(float f) { fov_ = f; }
    bool orthographic() const { return ortho_; }
    void orthographic(bool o) { ortho_ = o; }
    float orthographicSize() const { return orthoSize_; }
    void orthographicSize(float s) { orthoSize_ = s; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    Color backgroundColor() const { return background_; }
    void backgroundColor(Color c) { background_ = c; }
    float aspect() const { return aspect_; }
    void aspect(float a) { aspect_ = a; }
    // Screen points are canvas units (origin bottom-left) of the reference screen.
    glm::vec2 screenSize() const { return {540, 960}; }
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;  // z = distance from the camera
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // Ray from the camera through a screen point: origin and unit direction.
    std::pair<glm::vec3, glm::vec3> ScreenPointToRay(glm::vec2 screen) const;

private:
    float fov_ = 60.0f;
    bool ortho_ = false;
    float orthoSize_ = 5.0f;
    float near_ = 0.3f, far_ = 1000.0f;
    float aspect_ = 540.0f / 960.0f;
    Color background_ = Colors::Hex(0x2b2d42);
};

class Light : public Component {
public:
    glm::vec3 direction{-0.4f, -1.0f, 0.6f};
    Color color = Colors::white;
    float ambient = 0.45f;
};

// A burst of particles; the renderer draws the ones alive.
class ParticleSystem : public Component {
public:
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int burstCount() const { return burstCount_; }
    void burstCount(int n) { burstCount_ = n; }
    float duration() const { return duration_; }
    void duration(float d) { duration_ = d; }
    Color startColor() const { return color_; }
    void startColor(Color c) { color_ = c; }
    int playCount() const { return playCount_; }
    double startTime() const { return startTime_; }
    void Update() override;

private:
    bool playing_ = false;
    int burstCount_ = 30;
    float duration_ = 1.0f;
    Color color_ = Colors::white;
    int playCount_ = 0;
    double startTime_ = 0;
};

// Plays named states; the game only sets triggers.
class Animator : public Component {
public:
    void SetTrigger(const std::string& name) {
        lastTrigger_ = name;
        ++triggerCount_;
    }
    const std::string& lastTrigger() const { return lastTrigger_; }
    int triggerCount() const { return triggerCount_; }

private:
    std::string lastTrigger_;
    int triggerCount_ = 0;
};
