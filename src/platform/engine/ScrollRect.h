#pragma once
#include "platform/engine/Component.h"

class Transform;

// Its object's rectangle clips what its children draw: content that scrolls out of a
// viewport is not drawn outside it.
class RectMask2D : public Component {};

// A vertical scroll view: its object is the viewport, `content` a child anchored to the
// viewport's top and as tall as what it holds. The player scrolls by dragging, with the mouse
// wheel over the viewport and with the up and down arrow keys. An optional `handle` (a child
// of a track) shows where the view is.
class ScrollRect : public Component {
public:
    Transform* content = nullptr;
    Transform* handle = nullptr;
    float scrollSensitivity = 60.0f;  // canvas units per wheel notch
    float keySpeed = 720.0f;          // canvas units per second while an arrow key is held

    // How far the content can move: its height beyond the viewport's, 0 when it fits.
    float scrollRange() const;
    // 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void verticalNormalizedPosition(float v);
    // Moves the content up by `dy` canvas units (down for negative), kept in range.
    void ScrollBy(float dy);

    unsigned pointerEvents() const override { return kPointerDown | kPointerDrag; }
    void OnDrag(PointerEvent& e) override;
    void Update() override;
    void LateUpdate() override;

private:
    float offset() const;
    void PlaceHandle();
};
