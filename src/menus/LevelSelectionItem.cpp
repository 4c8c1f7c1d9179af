/*
 * Fills an item's info once its random delay is over; until then the info holds zeros and nulls.
 */
#include "menus/LevelSelectionItem.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"

namespace LevelSelection {

void Item::Awake() {
    Invoke(&Item::FillData, "FillData", static_cast<float>(Random::Range(0, 3)));
}

void Item::FillData() {
    Transform& t = transform();
    info.ItemIndex = t.GetSiblingIndex();
    info.parentIndex = t.parent() ? t.parent()->GetSiblingIndex() : 0;
    // A position the item has no child for gives null, so readers of info must check each pointer.
    auto child = [&t](int i) { return i < t.childCount() ? t.GetChild(i)->gameObject() : nullptr; };
    info.levelClearBg = child(0);
    info.levelActiveBg = child(1);
    info.levelUnActiveBg = child(2);
    info.levelText = child(3);
    info.levelLockOverlay = child(4);
    info.levelStars = child(5);
}

}  // namespace LevelSelection
