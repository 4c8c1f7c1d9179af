/*
 * Tests rays, points and boxes against colliders, and from that finds what the pointer picks and
 * which trigger contacts are new. Rays and points are taken into the collider's local space with
 * the centre offset removed, so the shape maths can assume an unrotated shape at the origin.
 * Picking compares ray hits by world distance. Trigger steps compare only world-space bounding
 * boxes and store the overlaps in the body's touching set, which the next step reads to tell new
 * contacts from old.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"

namespace {
// The first t >= 0 with a t^2 + 2 b t + c = 0 (a ray meeting a sphere or a circle).
std::optional<float> FirstHit(float a, float b, float c) {
    // The middle term is 2b, so the usual factors of 2 and 4 cancel out. The caller must pass a
    // above zero.
    float disc = b * b - a * c;
    if (disc < 0) return std::nullopt;
    float t = (-b - std::sqrt(disc)) / a;
    // A negative near root means the origin is inside or past the shape, so the far root is tried.
    // From the centre of a sphere of radius 2 with a unit direction, the roots are -2 and 2, and
    // the result is 2.
    if (t < 0) t = (-b + std::sqrt(disc)) / a;
    if (t < 0) return std::nullopt;
    return t;
}
}  // namespace

// Direction uses w = 0 so that translation does not affect it. It is not normalised again in local
// space, which keeps the ray parameter the same in local and world space.
std::optional<float> Collider::Raycast(glm::vec3 origin, glm::vec3 dir) const {
    glm::mat4 inv = transform().worldToLocalMatrix();
    glm::vec3 o = glm::vec3(inv * glm::vec4(origin, 1.0f)) - center_;
    glm::vec3 d = glm::vec3(inv * glm::vec4(dir, 0.0f));
    float tHit = -1;
    switch (shape_) {
        case Shape::Box:
        case Shape::Box2D: {
            glm::vec3 half = size_ * 0.5f;
            // The huge depth leaves x and y to decide the hit on a 2D box.
            if (shape_ == Shape::Box2D) half.z = std::numeric_limits<float>::max() / 4;
            // The ray is clipped against one pair of faces per axis, and [t0, t1] is the stretch
            // inside the pairs seen so far. With half = 1, o = -5 and d = 1, an axis gives 4 to 6.
            float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to these faces would divide by almost zero. It can only miss when
                // it starts outside them; otherwise this axis sets no limit.
                if (std::abs(d[i]) < 1e-9f) {
                    if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
                    continue;
                }
                float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                if (t0 > t1) return std::nullopt;
            }
            if (t1 < 0) return std::nullopt;
            // An origin inside the box counts as a hit at distance 0, unlike the sphere, which
            // then reports its far side.
            tHit = t0 >= 0 ? t0 : 0;
            break;
        }
        case Shape::Sphere:
        case Shape::Circle2D: {
            float r = size_.x * 0.5f;
            if (shape_ == Shape::Circle2D) {
                // Cylinder along z: intersect in the xy plane.
                glm::vec2 o2(o), d2(d);
                float a = glm::dot(d2, d2);
                // Seen along z the ray is a single point, so the quadratic has no usable a. Inside
                // the circle it hits at once.
                if (a < 1e-12f) {
                    if (glm::dot(o2, o2) > r * r) return std::nullopt;
                    tHit = 0;
                    break;
                }
                auto t = FirstHit(a, glm::dot(o2, d2), glm::dot(o2, o2) - r * r);
                if (!t) return std::nullopt;
                tHit = *t;
                break;
            }
            auto t = FirstHit(glm::dot(d, d), glm::dot(o, d), glm::dot(o, o) - r * r);
            if (!t) return std::nullopt;
            tHit = *t;
            break;
        }
    }
    // Distance in world units.
    glm::vec3 localHit = o + d * tHit + center_;
    glm::vec3 worldHit = transform().TransformPoint(localHit);
    return glm::length(worldHit - origin);
}

// Points exactly on the edge count as inside.
bool Collider::ContainsPoint(glm::vec3 world) const {
    glm::vec3 p = transform().InverseTransformPoint(world) - center_;
    switch (shape_) {
        case Shape::Box: {
            glm::vec3 h = size_ * 0.5f;
            return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
        }
        case Shape::Box2D: {
            glm::vec3 h = size_ * 0.5f;
            return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y;
        }
        case Shape::Sphere:
            return glm::length(p) <= size_.x * 0.5f;
        case Shape::Circle2D:
            return glm::length(glm::vec2(p)) <= size_.x * 0.5f;
    }
    return false;
}

// Transforms the eight corners of the local box and takes their extremes, so a rotated shape gets
// a box larger than itself. Round shapes use the cube around them.
void Collider::Bounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 h = size_ * 0.5f;
    if (shape_ == Shape::Sphere || shape_ == Shape::Circle2D) h = glm::vec3(size_.x * 0.5f);
    // Starting with min and max the wrong way round lets the first corner set both.
    mn = glm::vec3(std::numeric_limits<float>::max());
    mx = -mn;
    glm::mat4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the signs: i = 5 gives +x, -y, +z.
        glm::vec3 c =
            center_ + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
}

Collider* Physics::PickAtScreen(glm::vec2 screen) {
    if (Collider::instances() == 0) return nullptr;
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    auto [origin, dir] = cam->ScreenPointToRay(screen);
    Collider* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->enabled()) continue;
        auto d = c->Raycast(origin, dir);
        // The strict comparison keeps the earlier collider when two are equally far.
        if (d && *d < bestDist) {
            bestDist = *d;
            best = c;
        }
    }
    return best;
}

// Only components on the body's own object are told of a contact; the other collider's object gets
// no call from here.
void Physics::StepTriggers() {
    if (Rigidbody::instances() == 0) return;  // nothing moves into anything
    auto bodies = FindObjectsOfType<Rigidbody>();
    if (bodies.empty()) return;
    auto colliders = FindObjectsOfType<Collider>();
    for (Rigidbody* body : bodies) {
        Ref<Rigidbody> bodyRef(body);
        GameObject* bo = body->gameObject();
        auto own = bo->GetComponentsInChildren<Collider>();
        // A set, because several of the body's colliders may overlap the same other one, which
        // must still raise a single contact.
        std::set<const Collider*> now;
        for (Collider* mine : own) {
            if (!mine->enabled()) continue;
            glm::vec3 amn, amx;
            mine->Bounds(amn, amx);
            for (Collider* other : colliders) {
                if (other->gameObject() == bo || other->transform().IsChildOf(&bo->transform()))
                    continue;
                // At least one side must be a trigger. A disabled collider drops out of the
                // contacts, so enabling it again while it overlaps counts as a new entry.
                if (!other->enabled() || (!other->isTrigger() && !mine->isTrigger())) continue;
                glm::vec3 bmn, bmx;
                other->Bounds(bmn, bmx);
                bool overlap = amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y &&
                               amx.y >= bmn.y && amn.z <= bmx.z && amx.z >= bmn.z;
                if (overlap) now.insert(other);
            }
        }
        std::vector<Collider*> entered;
        for (const Collider* c : now)
            if (!body->touching.count(c)) entered.push_back(const_cast<Collider*>(c));
        // Saved before the handlers run, since one of them may destroy the body. Contacts that
        // ended are dropped here, so coming back raises the event again.
        body->touching = now;
        for (Collider* other : entered) {
            Ref<Collider> otherRef(other);
            for (Component* comp : bo->GetComponents<Component>()) {
                // A contact that an earlier one switched off (a pickup that was taken) is
                // no contact any more.
                if (!otherRef || !other->isActiveAndEnabled()) break;
                if (comp->isActiveAndEnabled()) comp->OnTriggerEnter(*other);
            }
            // The body itself may be gone after a handler, and its remaining contacts then no
            // longer matter.
            if (!bodyRef) break;
        }
    }
}
