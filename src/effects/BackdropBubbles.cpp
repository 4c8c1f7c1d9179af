/*
 * Every late update collects the rectangles of the buttons and non-empty texts below the topmost
 * ancestor, then shows only the bubbles that keep clear of them.
 */
#include "effects/BackdropBubbles.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"

namespace {
// The strict comparisons let a gap equal to the margin pass: with margin 6, bubbles 5 away overlap
// and bubbles 6 away do not.
bool Overlap(const Rect& a, const Rect& b, float margin) {
    return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin &&
           a.y < b.y + b.height + margin && b.y < a.y + a.height + margin;
}
}  // namespace

void BackdropBubbles::LateUpdate() {
    Transform* root = &transform();
    while (root->parent()) root = root->parent();
    std::vector<Rect> controls;
    for (Button* b : root->gameObject()->GetComponentsInChildren<Button>())
        controls.push_back(b->transform().canvasRect());
    for (Text* t : root->gameObject()->GetComponentsInChildren<Text>())
        if (!t->text().empty()) controls.push_back(t->transform().canvasRect());
    for (Image* bubble : bubbles) {
        const Rect r = bubble->transform().canvasRect();
        bool clear = true;
        for (const Rect& c : controls)
            if (Overlap(r, c, margin)) {
                clear = false;
                break;
            }
        if (bubble->enabled() != clear) bubble->enabled(clear);
    }
}
