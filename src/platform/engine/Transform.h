#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

class GameObject;

// Rectangle in canvas units (origin bottom-left, y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
};

// Position, rotation and scale of an object in its parent, and the UI rectangle for objects
// under a canvas (anchors in the parent's rectangle, anchored position, size, pivot).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Keeps the local values (the object moves with its new parent).
    void SetParent(Transform* parent);
    void SetParent(Transform* parent, bool worldPositionStays);
    int childCount() const { return (int)children_.size(); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(const std::string& path) const;  // "A/B/C" below this transform
    bool IsChildOf(const Transform* t) const;
    Transform* root();

    glm::vec3 localPosition() const { return localPosition_; }
    void localPosition(glm::vec3 p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void localRotation(glm::quat q) { localRotation_ = q; }
    glm::vec3 localScale() const { return localScale_; }
    void localScale(glm::vec3 s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;  // degrees
    void localEulerAngles(glm::vec3 degrees);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 position() const;
    void position(glm::vec3 p);
    glm::quat rotation() const;
    void rotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void eulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void Translate(glm::vec3 d) { localPosition_ += d; }
    void Rotate(glm::vec3 eulerDegrees);
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;

    // UI rectangle. An object is a UI element when it or an ancestor has a canvas.
    glm::vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(glm::vec2 v) { anchorMin_ = v; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(glm::vec2 v) { anchorMax_ = v; }
    glm::vec2 pivot() const { return pivot_; }
    void pivot(glm::vec2 v) { pivot_ = v; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 v) { sizeDelta_ = v; }
    // Anchors both corners at one point of the parent with the given size.
    void SetRect(glm::vec2 anchor, glm::vec2 anchoredPos, glm::vec2 size);
    // Fills the parent with insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Rectangle in the parent's rectangle space, before this element's own scale.
    Rect localRect() const;
    // Rectangle in canvas units, including the scale of this element and its ancestors
    // (scaled about each pivot).
    Rect canvasRect() const;
    // The pivot point in canvas units.
    glm::vec2 canvasPivot() const;
    bool isUI() const;

private:
    friend class GameObject;
    friend class World;
    void Attach(Transform* parent, int index);
    void Detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f}, sizeDelta_{100.0f, 100.0f};
};
