/*
 * Keeps the object tree and derives world and canvas coordinates from it. Only local values are
 * stored; world matrices, rotations and rectangles are computed on demand by walking up the
 * parents, so nothing needs refreshing after a change. Objects without a parent are listed by the
 * World, which is why the tree operations have a separate branch for roots.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= (int)children_.size()) return nullptr;
    return children_[i];
}

void Transform::SetParent(Transform* parent) { SetParent(parent, false); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // World pose and active state depend on the ancestors, so they must be read before Detach.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    bool wasActive = owner_->activeInHierarchy();
    Detach();
    Attach(parent, -1);
    if (worldPositionStays) {
        // Only position and rotation are restored; the world scale may change with the new parent.
        position(wp);
        rotation(wr);
    }
    World::Get().OnReparented(owner_, wasActive);
}

void Transform::Attach(Transform* parent, int index) {
    World::Get().Touch();
    parent_ = parent;
    if (parent) {
        auto& c = parent->children_;
        // A negative or too large index appends.
        if (index < 0 || index > (int)c.size()) index = (int)c.size();
        c.insert(c.begin() + index, this);
    } else {
        World::Get().AddRoot(this, index);
    }
}

// Leaves the transform in neither a parent's list nor the root list, so callers follow it with
// Attach to keep it in the tree.
void Transform::Detach() {
    World::Get().Touch();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        parent_ = nullptr;
    } else {
        World::Get().RemoveRoot(this);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootIndex(this);
    auto& c = parent_->children_;
    return (int)(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
    World::Get().Touch();
    if (!parent_) {
        World::Get().MoveRoot(this, i);
        return;
    }
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 leaves B, C and then
    // gives B, A, C.
    i = std::clamp(i, 0, (int)c.size());
    c.insert(c.begin() + i, this);
}

// For a child, the clamp in SetSiblingIndex turns this large number into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    const Transform* cur = this;
    while (std::getline(ss, part, '/')) {
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->owner_->name() == part && !ch->owner_->destroyed()) {
                // The first live match is final: a later sibling of the same name is not tried if
                // the rest of the path fails below this one.
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* t) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::localEulerAngles(glm::vec3 d) { localRotation_ = glm::quat(glm::radians(d)); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Read from right to left: a point is scaled, then rotated, then moved, and then passes
    // through the parent's matrix.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::vec3 Transform::position() const {
    // The own rotation and scale do not move the origin, so the parent's matrix is enough.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

void Transform::position(glm::vec3 p) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(glm::quat q) {
    // Solves parent * local = q for the local rotation.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::eulerAngles(glm::vec3 d) { rotation(glm::quat(glm::radians(d))); }

glm::vec3 Transform::lossyScale() const {
    // Multiplies the scales per axis and leaves rotations out, so under a rotated, unevenly scaled
    // parent it is only an approximation.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    localRotation_ = localRotation_ * glm::quat(glm::radians(eulerDegrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::SetRect(glm::vec2 anchor, glm::vec2 anchoredPos, glm::vec2 size) {
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = anchoredPos;
    sizeDelta_ = size;
}

void Transform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // With the anchors in the parent's corners, sizeDelta is the difference to the parent's size.
    // Insets of 10 left and 30 right in a width of 200 give a delta of -40 and a shift of -10: 160
    // wide, starting at 10.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

// Rectangle that the anchors refer to. A root canvas supplies its safe rectangle; a parentless
// object without a canvas gets an empty one.
static Rect ParentRect(const Transform* t) {
    const Transform* p = t->parent();
    if (!p) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c->safeRect();
        return {0, 0, 0, 0};
    }
    if (!p->parent()) {
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) return c->safeRect();
    }
    return p->localRect();
}

Rect Transform::localRect() const {
    if (!parent_) {
        if (auto* c = owner_->GetComponent<Canvas>()) return c->safeRect();
    }
    Rect pr = ParentRect(this);
    // Child rectangles are expressed relative to the parent's own rectangle origin.
    glm::vec2 pmin{0, 0};
    glm::vec2 psize{pr.width, pr.height};
    glm::vec2 amin = pmin + psize * anchorMin_;
    glm::vec2 amax = pmin + psize * anchorMax_;
    glm::vec2 size = (amax - amin) + sizeDelta_;
    // Example on one axis: parent width 400, both anchors and the pivot at 0.5, size 100, anchored
    // position 20. The reference is 200, the pivot lands at 220 and the left edge at 170.
    glm::vec2 anchorRef = amin + (amax - amin) * pivot_;
    glm::vec2 pivotPos = anchorRef + anchoredPosition_;
    glm::vec2 mn = pivotPos - size * pivot_;
    return {mn.x, mn.y, size.x, size.y};
}

// Canvas-space mapping: each level maps its local rect space (origin at its rect's min
// corner) into its parent's rect space, scaling about its pivot.
static glm::vec2 ToCanvas(const Transform* t, glm::vec2 local) {
    // Climbs from the element to the root, turning the point into the next parent's space at each
    // level. A root canvas ends the walk, and its own scale is not applied.
    for (const Transform* cur = t; cur; cur = cur->parent()) {
        if (!cur->parent()) {
            if (auto* c = cur->gameObject()->GetComponent<Canvas>()) {
                local += c->safeRect().min();  // the canvas may start above a bottom banner
                break;
            }
        }
        Rect r = cur->localRect();
        glm::vec2 pivotPos = r.min() + glm::vec2(r.width, r.height) * cur->pivot();
        glm::vec2 s = glm::vec2(cur->localScale());
        glm::vec2 inParent = r.min() + local;
        // Scaling about the pivot keeps the pivot fixed: with the pivot at 100 and scale 2, a
        // point at 110 moves to 120.
        local = pivotPos + (inParent - pivotPos) * s;
    }
    return local;
}

Rect Transform::canvasRect() const {
    Rect r = localRect();
    glm::vec2 a = ToCanvas(this, {0, 0});
    glm::vec2 b = ToCanvas(this, {r.width, r.height});
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    glm::vec2 mn = glm::min(a, b), mx = glm::max(a, b);
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

glm::vec2 Transform::canvasPivot() const {
    Rect r = localRect();
    // ToCanvas expects a point measured from the rectangle's min corner, hence size times pivot
    // without the rectangle's own offset.
    return ToCanvas(this, glm::vec2(r.width, r.height) * pivot_);
}

bool Transform::isUI() const { return owner_->GetComponentInParent<Canvas>() != nullptr; }
