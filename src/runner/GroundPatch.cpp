/*
 * Each time the patch is enabled, draws how many spots stay visible and starts a coroutine that
 * sets them all to one state, then flips random ones.
 */
#include "runner/GroundPatch.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "runner/GameManager.h"
#include "runner/Item.h"

namespace PanCake {

void GroundPatch::OnEnable() {
    StartCoroutine(
        PlaceItems(Random::Range(GameManager::minItemsPerPatch, GameManager::maxItemsPerPatch)));
}

Routine GroundPatch::PlaceItems(int count) {
    const int n = static_cast<int>(allItems_.size());
    // Show the few or hide the few, whichever takes fewer changes.
    const bool show = count <= n - count;
    // With 10 spots and a count of 3, all are hidden and 3 shown; with a count of 8, all are shown
    // and 2 hidden.
    int changes = std::min(n - count, count);
    for (Item* item : allItems_) item->gameObject()->SetActive(!show);
    co_await Wait::NextFrame();
    // Also ends the empty patch here, before the modulo by n below.
    if (changes <= 0) co_return;
    co_await Wait::NextFrame();
    for (;;) {
        GameObject* o = allItems_[Random::Range(0, 500) % n]->gameObject();
        if (o->activeInHierarchy() != show) {
            o->SetActive(show);
            if (--changes == 0) co_return;
        }
        co_await Wait::NextFrame();
    }
}

}  // namespace PanCake
