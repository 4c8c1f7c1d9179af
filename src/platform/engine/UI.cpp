/*
 * Gives the UI components their behaviour: pointer handling for buttons, sliders and event
 * triggers, grid placement, and the drawn size of text. A slider turns a pointer position into a
 * value and passes it through Clamp(), so listeners hear only of real changes. ApplyLayouts() has
 * the grids write anchors, sizes and positions into their children. The text scale lives in one
 * static shared by the labels and is cached per frame.
 */
#include "platform/engine/UI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

void Button::OnPointerDown(PointerEvent&) {
    if (interactable_) pressed_ = true;
}
void Button::OnPointerUp(PointerEvent&) {
    // Cleared even when not interactable, so a button switched off during a press doesn't stay
    // pressed.
    pressed_ = false;
}
void Button::OnPointerClick(PointerEvent&) {
    // Checked again here because the state can change between press and release, and Click()
    // arrives without a press.
    if (interactable_ && isActiveAndEnabled()) onClick.Invoke();
}
void Button::Click() {
    PointerEvent e;
    e.target = gameObject();
    OnPointerClick(e);
}

float Slider::Clamp(float v) const {
    // NaN fails every comparison and would pass through the clamp unchanged.
    if (std::isnan(v)) v = min_;
    // std::clamp needs its bounds in order; a slider with min 10 and max 0 is held to 0..10.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}
void Slider::value(float v) {
    v = Clamp(v);
    if (v == value_) return;
    // Stored before the event, so listeners that read value() see the new one.
    value_ = v;
    onValueChanged.Invoke(value_);
}
void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}
// A rectangle at x = 10, 200 wide and 30 high, gives a knob of 30 and a travel from 25 to 195. One
// narrower than its knob collapses to the centre.
void Slider::KnobTravel(const Rect& r, float& x0, float& x1) {
    const float knob = std::min(r.height, 44.0f);
    x0 = r.x + knob * 0.5f;
    x1 = r.x + r.width - knob * 0.5f;
    if (x1 < x0) x0 = x1 = r.x + r.width * 0.5f;
}

void Slider::SetFromPointer(glm::vec2 p) {
    if (!interactable_) return;
    Rect r = transform().canvasRect();
    if (r.width <= 0) return;
    // The value under the knob's centre, as the slider is drawn.
    float x0 = 0, x1 = 0;
    KnobTravel(r, x0, x1);
    // With travel from 25 to 195, a pointer at 110 gives 0.5. The fallback avoids dividing by zero
    // when there is no travel.
    float t = x1 > x0 ? std::clamp((p.x - x0) / (x1 - x0), 0.0f, 1.0f) : 0.5f;
    value(min_ + t * (max_ - min_));
}

void GridLayoutGroup::Apply() {
    Transform& t = transform();
    Rect r = t.localRect();
    int cols = 1;
    float innerW = r.width - padding_.x - padding_.y;
    float innerH = r.height - padding_.z - padding_.w;
    int n = 0;
    for (Transform* ch : t.children())
        if (ch->gameObject()->activeSelf()) ++n;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cols = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            // Rounds up so the children fit the rows: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            cols = std::max(1, (n + constraintCount_ - 1) / constraintCount_);
            break;
        case Constraint::Flexible:
            // The last column needs no spacing after it, hence the one added: 320 wide with cells
            // of 100 and spacing 10 gives 330 / 110 = 3.
            cols = std::max(1, (int)std::floor((innerW + spacing_.x) / (cellSize_.x + spacing_.x)));
            break;
    }
    (void)innerH;
    int i = 0;
    for (Transform* ch : t.children()) {
        // Skipped without advancing i, so inactive children leave no gap.
        if (!ch->gameObject()->activeSelf()) continue;
        int row = i / cols, col = i % cols;
        // Top-left start: x grows right, y grows down from the top edge.
        float x = padding_.x + col * (cellSize_.x + spacing_.x) + cellSize_.x * 0.5f;
        // With height 400, top padding 10, cells of 100 and spacing 10, row 1 is centred at 400 -
        // 10 - 110 - 50 = 230.
        float y = r.height - padding_.z - row * (cellSize_.y + spacing_.y) - cellSize_.y * 0.5f;
        ch->anchorMin({0, 0});
        ch->anchorMax({0, 0});
        ch->pivot({0.5f, 0.5f});
        ch->sizeDelta(cellSize_);
        ch->anchoredPosition({x, y});
        ++i;
    }
}

// Rebuilt from the entries on each call, so a newly added trigger counts at once.
unsigned EventTrigger::pointerEvents() const {
    unsigned m = 0;
    for (auto& e : triggers) {
        switch (e.eventID) {
            case Type::PointerEnter:
                m |= kPointerEnter;
                break;
            case Type::PointerExit:
                m |= kPointerExit;
                break;
            case Type::PointerDown:
                m |= kPointerDown;
                break;
            case Type::PointerUp:
                m |= kPointerUp;
                break;
            case Type::PointerClick:
                m |= kPointerClick;
                break;
            case Type::Drag:
                m |= kPointerDrag;
                break;
        }
    }
    return m;
}

void EventTrigger::Fire(Type t, PointerEvent& e) {
    for (auto& entry : triggers)
        if (entry.eventID == t) entry.callback.Invoke(e);
}

void ApplyLayouts() {
    if (GridLayoutGroup::instances() == 0) return;  // most screens have none
    for (auto* g : FindObjectsOfType<GridLayoutGroup>()) g->Apply();
}

namespace {
struct TextScale {
    std::function<float()> source;
    long readAt = -1;  // the frame of the last reading
    float value = 1.0f;
};
TextScale& CurrentTextScale() {
    static TextScale scale;
    return scale;
}
}  // namespace

void Text::SizeScaleSource(std::function<float()> source) {
    TextScale& s = CurrentTextScale();
    s.source = std::move(source);
    s.readAt = -1;
}

float Text::SizeScale() {
    TextScale& s = CurrentTextScale();
    if (!s.source) return 1.0f;
    // Every label of a frame draws at one size, and the source (the store) is read once.
    if (s.readAt != Time::frameCount()) {
        s.value = s.source();
        s.readAt = Time::frameCount();
    }
    return s.value;
}

void Text::ForgetSizeScale() {
    CurrentTextScale().readAt = -1;
}

int Text::shownFontSize() const {
    // A size of 28 at scale 1.3 gives 36.4, drawn at 36; the result never drops below 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * SizeScale())));
}
