/*
 * Holds the camera maths between world space and the 540 x 960 screen, the shared sky material and
 * the timing of particle bursts. Projection and picking both build on the same view and projection
 * matrices, so a point projected to the screen and a ray cast back through it agree.
 */
#include "platform/engine/Rendering.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
std::shared_ptr<Material>& Sky() {
    static std::shared_ptr<Material> sky;
    return sky;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() { return Sky(); }
void RenderSettings::skybox(std::shared_ptr<Material> m) { Sky() = std::move(m); }

Camera* Camera::main() {
    Camera* first = nullptr;
    // A tagged camera wins wherever it stands in the list; the first enabled one is only the
    // fallback.
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::vec3 pos = t.position();
    glm::quat r = t.rotation();
    // Cameras look along +z (forward) with +y up; the view flips to a right-handed look-at.
    return glm::lookAtLH(pos, pos + r * glm::vec3(0, 0, 1), r * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::projectionMatrix() const {
    if (ortho_) {
        // The orthographic size is half the view height: size 5 at aspect 0.5625 shows 10 units by
        // 5.625.
        float h = orthoSize_, w = orthoSize_ * aspect_;
        return glm::orthoLH(-w, w, -h, h, near_, far_);
    }
    return glm::perspectiveLH(glm::radians(fov_), aspect_, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    // In perspective, a point level with the camera has no projection, and dividing by w would
    // fail.
    if (clip.w == 0) return {0, 0, 0};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    glm::vec2 s = screenSize();
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    // The z returned is depth along the camera's forward axis in world units, not the projected
    // depth; it is negative behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * s.x, (ndc.y * 0.5f + 0.5f) * s.y, view.z};
}

std::pair<glm::vec3, glm::vec3> Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec2 s = screenSize();
    // Maps the screen to -1..1, so its centre (270, 480) becomes (0, 0).
    glm::vec2 ndc{screen.x / s.x * 2.0f - 1.0f, screen.y / s.y * 2.0f - 1.0f};
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec4 a = inv * glm::vec4(ndc, 0.0f, 1.0f);  // near plane (zero-to-one depth off: -1..1)
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f);
    n /= n.w;
    glm::vec3 dir = glm::normalize(glm::vec3(b) - glm::vec3(n));
    return {glm::vec3(n), dir};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    auto [o, d] = ScreenPointToRay({screen.x, screen.y});
    // The ray starts on the near plane, already near_ away from the camera: a distance of 10 with
    // near 0.3 moves 9.7 along it.
    if (ortho_) return o + d * (screen.z - near_);
    glm::vec3 fwd = transform().forward();
    float along = glm::dot(d, fwd);
    glm::vec3 camPos = transform().position();
    // Depth is measured along forward but the ray is slanted, so it must travel further: depth 8
    // with along = 0.8 needs 10 units.
    return camPos + d * (along != 0 ? screen.z / along : screen.z);
}

// Playing again during a burst restarts its time.
void ParticleSystem::Play() {
    playing_ = true;
    ++playCount_;
    startTime_ = Time::time();
}

void ParticleSystem::Update() {
    if (playing_ && Time::time() - startTime_ > duration_) playing_ = false;
}
