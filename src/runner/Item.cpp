/*
 * Settles a spot's kind and look from a single draw, and keeps the run of poor spots in
 * GameManager::poorCount, which all spots share.
 */
#include "runner/Item.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "runner/GameManager.h"

namespace PanCake {

namespace {
void ShowOnly(const std::vector<GameObject*>& looks, size_t index) {
    for (size_t i = 0; i < looks.size(); ++i)
        if (looks[i]) looks[i]->SetActive(i == index);
}
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void Item::Start() {
    Choose(Random::Range(0, 500));
}

void Item::Choose(int draw) {
    // At threshold 6, a draw of 47 is poor (7 > 6) and, with five poor looks, shows look 2. After
    // three poor spots in a row the next is rich whatever the draw; at threshold 9 none is poor.
    if (draw % 10 > GameManager::probablity && GameManager::poorCount < 3) {
        GameManager::poorCount += 1;
        isRich_ = false;
        Show(PoorObj, true);
        Show(RichObj, false);
        if (!poorObjects.empty()) ShowOnly(poorObjects, draw % poorObjects.size());
        return;
    }
    GameManager::poorCount = 0;
    isRich_ = true;
    Show(RichObj, true);
    Show(PoorObj, false);
    SelectedItem = richObjects.empty() ? 0 : draw % static_cast<int>(richObjects.size());
    ShowOnly(richObjects, SelectedItem);
}

}  // namespace PanCake
