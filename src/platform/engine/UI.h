#pragma once
#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"

struct PointerEvent {
    glm::vec2 position{0};       // canvas units
    glm::vec2 pressPosition{0};  // where the press began
    glm::vec2 delta{0};
    int pointerId = 0;
    GameObject* target = nullptr;  // the object hit
};

// The root of a UI tree: a screen-space canvas of the reference size (portrait 540 x 960).
class Canvas : public Component {
public:
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(glm::vec2 r) { referenceResolution_ = r; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int o) { sortingOrder_ = o; }
    // The part of the screen the canvas lays out in: all of it, less the strips an ad
    // banner takes at the top or bottom (or the screen keeps for one), so no control sits
    // under a banner.
    Rect safeRect() const {
        const float top = std::max(insetTop_, reservedTop_);
        const float bottom = std::max(insetBottom_, reservedBottom_);
        return {0, bottom, referenceResolution_.x, referenceResolution_.y - top - bottom};
    }
    // The strips the banner that shows takes.
    static void ScreenInsets(float top, float bottom) {
        insetTop_ = top;
        insetBottom_ = bottom;
    }
    // The strips a screen that shows a banner keeps from its first frame, whether the banner
    // has come or not, so nothing moves when it arrives. Loading a scene clears them.
    static void ReserveInsets(float top, float bottom) {
        reservedTop_ = top;
        reservedBottom_ = bottom;
    }
    // Height of a banner's strip in canvas units.
    static constexpr float kBannerStrip = 64.0f;

private:
    static inline float insetTop_ = 0, insetBottom_ = 0;
    static inline float reservedTop_ = 0, reservedBottom_ = 0;
    glm::vec2 referenceResolution_{540, 960};
    int sortingOrder_ = 0;
};

// Something drawn in a canvas; a raycast target receives pointer hits.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool on) { raycastTarget_ = on; }

private:
    Color color_ = Colors::white;
    bool raycastTarget_ = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite() const { return sprite_; }
    void sprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void type(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool p) { preserveAspect_ = p; }

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label laid out in its rectangle.
class Text : public Graphic {
public:
    Text() { raycastTarget(false); }
    const std::string& text() const { return text_; }
    void text(const std::string& t) { text_ = t; }
    int fontSize() const { return fontSize_; }
    void fontSize(int s) { fontSize_ = s; }
    // The size the label is drawn at: its font size times the player's text size (large
    // text), from which best fit shrinks it into its box.
    int shownFontSize() const;
    // Where the player's text size comes from (1 for normal); read once a frame. None set
    // reads 1.
    static void SizeScaleSource(std::function<float()> source);
    static float SizeScale();
    // The next SizeScale() reads the source again (the engine's reset: a new store or frame
    // count must not meet the last reading).
    static void ForgetSizeScale();
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a) { alignment_ = a; }
    bool bold() const { return bold_; }
    void bold(bool b) { bold_ = b; }
    bool richText() const { return richText_; }
    void richText(bool r) { richText_ = r; }
    // Shrinks the font to fit the rectangle when the text would overflow it.
    bool bestFit() const { return bestFit_; }
    void bestFit(bool b) { bestFit_ = b; }
    Color outlineColor() const { return outline_; }
    void outlineColor(Color c) { outline_ = c; }

private:
    std::string text_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool richText_ = true;
    bool bestFit_ = true;
    Color outline_ = Colors::clear;
};

// A clickable button. Its look (normal, pressed, not interactable) is the renderer's.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable() const { return interactable_; }
    void interactable(bool i) { interactable_ = i; }
    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    // Clicks as a pointer would (scripted play).
    void Click();

    unsigned pointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kPointerEnter | kPointerExit;
    }
    void OnPointerDown(PointerEvent&) override;
    void OnPointerUp(PointerEvent&) override;
    void OnPointerEnter(PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(PointerEvent&) override { hovered_ = false; }
    void OnPointerClick(PointerEvent&) override;
    void OnDisable() override { pressed_ = hovered_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

class Slider : public Component {
public:
    Event<float> onValueChanged;
    float value() const { return value_; }
    void value(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    void minValue(float v) { min_ = v; }
    float maxValue() const { return max_; }
    void maxValue(float v) { max_ = v; }
    bool wholeNumbers() const { return whole_; }
    void wholeNumbers(bool w) { whole_ = w; }
    bool interactable() const { return interactable_; }
    void interactable(bool i) { interactable_ = i; }
    float normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }
    // Where the knob's centre runs across the rectangle `r`: from the knob's half width in
    // from the left end to as far in from the right end, so the knob stays inside.
    static void KnobTravel(const Rect& r, float& x0, float& x1);

    unsigned pointerEvents() const override { return kPointerDown | kPointerDrag; }
    void OnPointerDown(PointerEvent& e) override { SetFromPointer(e.position); }
    void OnDrag(PointerEvent& e) override { SetFromPointer(e.position); }

private:
    float Clamp(float v) const;
    void SetFromPointer(glm::vec2 canvasPos);
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false, interactable_ = true;
};

// Lays out its active children in a grid of equal cells, row by row from the top left.
class GridLayoutGroup : public Component {
public:
    GridLayoutGroup() { ++instances_; }
    ~GridLayoutGroup() override { --instances_; }
    static int instances() { return instances_; }
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize() const { return cellSize_; }
    void cellSize(glm::vec2 s) { cellSize_ = s; }
    glm::vec2 spacing() const { return spacing_; }
    void spacing(glm::vec2 s) { spacing_ = s; }
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void constraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }
    glm::vec4 padding() const { return padding_; }  // left, right, top, bottom
    void padding(glm::vec4 p) { padding_ = p; }
    // Places the children now (the engine does it every frame before hit tests and drawing).
    void Apply();

private:
    glm::vec2 cellSize_{100, 100}, spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    glm::vec4 padding_{0};
    static inline int instances_ = 0;
};

// Calls its entries' listeners for pointer events on its object.
class EventTrigger : public Component {
public:
    enum class Type { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag };
    struct Entry {
        Type eventID;
        Event<PointerEvent&> callback;
    };
    std::vector<Entry> triggers;
    Entry& Add(Type t) {
        triggers.push_back({t, {}});
        return triggers.back();
    }

    unsigned pointerEvents() const override;
    void OnPointerEnter(PointerEvent& e) override { Fire(Type::PointerEnter, e); }
    void OnPointerExit(PointerEvent& e) override { Fire(Type::PointerExit, e); }
    void OnPointerDown(PointerEvent& e) override { Fire(Type::PointerDown, e); }
    void OnPointerUp(PointerEvent& e) override { Fire(Type::PointerUp, e); }
    void OnPointerClick(PointerEvent& e) override { Fire(Type::PointerClick, e); }
    void OnDrag(PointerEvent& e) override { Fire(Type::Drag, e); }

private:
    void Fire(Type t, PointerEvent& e);
};

// Lays out every grid in the loaded scenes.
void ApplyLayouts();
