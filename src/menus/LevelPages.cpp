#include "menus/LevelPages.h"

#include <algorithm>
#include <string>

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"

int LevelPages::pageCount() const {
    if (!items || perPage <= 0) return 1;
    return std::max(1, (items->childCount() + perPage - 1) / perPage);
}

void LevelPages::Start() {
    // The level to play, or the last level there is when every item is cleared.
    const int current = PlayerData::GetInt(RunnerKeys::kLevel, 0);
    const int last = items ? std::max(items->childCount() - 1, 0) : 0;
    page_ = perPage > 0 ? std::min(current, last) / perPage : 0;
    Apply();
}

void LevelPages::Previous() {
    SoundManager::Click();
    page_ = std::max(page_ - 1, 0);
    Apply();
}

void LevelPages::Next() {
    SoundManager::Click();
    page_ = std::min(page_ + 1, pageCount() - 1);
    Apply();
}

void LevelPages::Apply() {
    if (!items) return;
    int i = 0;
    for (Transform* item : items->children()) item->gameObject()->SetActive(i++ / perPage == page_);
    const bool several = pageCount() > 1;
    if (previous) {
        previous->gameObject()->SetActive(several);
        previous->interactable(page_ > 0);
    }
    if (next) {
        next->gameObject()->SetActive(several);
        next->interactable(page_ + 1 < pageCount());
    }
    if (pageLabel) {
        pageLabel->gameObject()->SetActive(several);
        pageLabel->text(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    }
}
