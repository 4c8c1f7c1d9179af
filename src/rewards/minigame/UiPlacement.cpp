#include "rewards/minigame/UiPlacement.h"

#include "platform/engine/Transform.h"

void MoveOnto(Transform& moved, const Transform& onto) {
    if (!moved.isUI() || !onto.isUI()) {
        moved.position(onto.position());
        return;
    }
    // A step in anchored units moves the pivot by the parent's canvas scale.
    float scale = 1.0f;
    if (const Transform* p = moved.parent()) {
        const float local = p->localRect().width;
        if (local > 0) scale = p->canvasRect().width / local;
    }
    if (scale <= 0) scale = 1.0f;
    const glm::vec2 step = (onto.canvasPivot() - moved.canvasPivot()) / scale;
    moved.anchoredPosition(moved.anchoredPosition() + step);
}
