/*
 * Keeps no page number of its own: a turn asks the selection to move, then the controls are set
 * from what it reports, so they match the page it settled on.
 */
#include "menus/LevelPages.h"

#include <string>

#include "feedback/SoundManager.h"
#include "menus/LevelSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"

void LevelPages::Start() {
    Apply();
}

void LevelPages::Previous() {
    Turn(-1);
}

void LevelPages::Next() {
    Turn(+1);
}

void LevelPages::Turn(int by) {
    SoundManager::Click();
    // The selection keeps the page within the pages there are (page 0 less 1 stays page 0).
    if (selection) selection->ShowPage(selection->page() + by);
    Apply();
}

void LevelPages::Apply() {
    // Without a selection this counts as page 0 of 1, which hides the controls.
    const int page = selection ? selection->page() : 0;
    const int count = selection ? selection->pageCount() : 1;
    const bool several = count > 1;
    if (previous) {
        previous->gameObject()->SetActive(several);
        previous->interactable(page > 0);
    }
    if (next) {
        next->gameObject()->SetActive(several);
        // Pages count from 0: of 5 pages the last is 4, and 4 + 1 < 5 is false, so next is
        // disabled there.
        next->interactable(page + 1 < count);
    }
    if (pageLabel) {
        pageLabel->gameObject()->SetActive(several);
        pageLabel->text(std::to_string(page + 1) + " / " + std::to_string(count));
    }
}
