/*
 * Scrolls by moving the content's anchored y between 0 (top) and the scroll range (bottom). Drag,
 * wheel, arrow keys and the position setter all go through ScrollBy, which clamps the offset and
 * then places the handle.
 */
#include "platform/engine/ScrollRect.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UI.h"

float ScrollRect::scrollRange() const {
    if (!content) return 0.0f;
    return std::max(0.0f, content->localRect().height - transform().localRect().height);
}

float ScrollRect::offset() const {
    return content ? content->anchoredPosition().y : 0.0f;
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = scrollRange();
    // With a range of 900 and an offset of 225 this gives 0.75; content that fits counts as at the
    // top.
    return range > 0 ? 1.0f - offset() / range : 1.0f;
}

void ScrollRect::verticalNormalizedPosition(float v) {
    if (!content) return;
    // ScrollBy takes a relative step, so the current offset is subtracted from the target.
    ScrollBy((1.0f - std::clamp(v, 0.0f, 1.0f)) * scrollRange() - offset());
}

void ScrollRect::ScrollBy(float dy) {
    if (!content) return;
    glm::vec2 p = content->anchoredPosition();
    p.y = std::clamp(p.y + dy, 0.0f, scrollRange());
    content->anchoredPosition(p);
    PlaceHandle();
}

void ScrollRect::OnDrag(PointerEvent& e) {
    ScrollBy(e.delta.y);
}

void ScrollRect::Update() {
    if (const float wheel = Input::mouseScrollDelta();
        wheel != 0 && transform().canvasRect().Contains(Input::mousePosition())) {
        // A positive wheel value lowers the offset, towards the top.
        ScrollBy(-wheel * scrollSensitivity);
    }
    // Unscaled time keeps the keys working while the time scale is 0.
    const float step = keySpeed * Time::unscaledDeltaTime();
    if (Input::GetKey(KeyCode::DownArrow)) ScrollBy(step);
    if (Input::GetKey(KeyCode::UpArrow)) ScrollBy(-step);
}

void ScrollRect::LateUpdate() {
    // Content height or position can change without a ScrollBy, so the handle is placed again each
    // frame.
    PlaceHandle();
}

void ScrollRect::PlaceHandle() {
    if (!handle || !handle->parent()) return;
    const float track = handle->parent()->localRect().height;
    const float viewport = transform().localRect().height;
    const float whole = content ? std::max(content->localRect().height, viewport) : viewport;
    // The handle takes the visible share of the track, at least 40 units: track 600, viewport 600
    // and content 1500 give 240. The next step caps it at the track's length.
    const float size = whole > 0 ? std::max(40.0f, track * viewport / whole) : track;
    glm::vec2 s = handle->sizeDelta();
    handle->sizeDelta({s.x, std::min(size, track)});
    const float travel = std::max(0.0f, track - handle->sizeDelta().y);
    // y points up, so moving down is negative: with 360 units of travel and a position of 0.75 the
    // handle sits at -90.
    handle->anchoredPosition(
        {handle->anchoredPosition().x, -travel * (1.0f - verticalNormalizedPosition())});
}
