/*
 * Counts direct children as rows and sums their direct children as items; anything nested deeper
 * is left out.
 */
#include "menus/LevelSelectionPage.h"

#include "platform/engine/Transform.h"

namespace LevelSelection {

void Page::Awake() {
    pageIndex = transform().GetSiblingIndex();
    rowsHave = transform().childCount();
    totalItems = 0;
    for (Transform* row : transform().children()) totalItems += row->childCount();
}

}  // namespace LevelSelection
