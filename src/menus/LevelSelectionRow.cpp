/*
 * Takes the row's sibling position and direct child count once, on waking.
 */
#include "menus/LevelSelectionRow.h"

#include "platform/engine/Transform.h"

namespace LevelSelection {

void Row::Awake() {
    rowIndex = transform().GetSiblingIndex();
    itemsHave = transform().childCount();
}

}  // namespace LevelSelection
