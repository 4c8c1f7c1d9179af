/*
 * Keeps the stack of pancakes as a list, bottom first, and ends the level from its size. Awake
 * sets up the level's threshold and sky; after that the plate's contacts drive the rest, adding a
 * pancake, clearing the stack or completing the level.
 */
#include "runner/LevelManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "runner/GameCompleteUIPanel.h"
#include "runner/GameManager.h"
#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"

namespace PanCake {

int LevelManager::Level() {
    return PlayerData::GetInt(RunnerKeys::kSelectedLevel, 0);
}

int LevelManager::RichThreshold(int level, int minimum, int maximum) {
    // Truncation lowers the threshold as soon as level 1: with a maximum of 8, level 0 gives 8,
    // levels 1 to 10 give 7, and level 11 gives 6.
    const int t = static_cast<int>(static_cast<double>(maximum) - 0.1 * level);
    // std::clamp needs its lower bound not above the upper, so a minimum larger than the maximum
    // is cut down to it.
    return std::clamp(t, std::min(minimum, maximum), maximum);
}

void LevelManager::Awake() {
    items.clear();
    GameManager::probablity = RichThreshold(Level(), minRichProbablity, maxRichProbablity);
    if (!materials.empty())
        RenderSettings::skybox(materials[Random::Range(0, static_cast<int>(materials.size()))]);
}

void LevelManager::GenerateItem(int index) {
    if (index < 0 || index >= static_cast<int>(generatedObjects.size())) {
        Debug::LogError(fmt::format("LevelManager has no pancake template {} (it has {})", index,
                                    generatedObjects.size()));
        return;
    }
    const float n = static_cast<float>(items.size());
    GameObject* pancake = Instantiate(generatedObjects[index], plate);
    if (!pancake) return;
    // n is the count before this pancake is added, so the first sits at 0.03, the second at 0.088
    // and the third at 0.146.
    pancake->transform().localPosition({0, kPancakeStep * n + kFirstPancake, 0});
    items.push_back(pancake);
}

void LevelManager::RemoveObjs() {
    // The count is fixed beforehand because each pass shortens the list.
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* bottom = items.front();
        items.erase(items.begin());
        Destroy(bottom);
    }
}

void LevelManager::LevelComplete() {
    GameManager::isControllerOn = false;
    // The panel gets its amount before the win or loss callbacks run; seven pancakes make 140, an
    // empty plate 0.
    if (uIPanel) uIPanel->SetReward(20 * static_cast<int>(items.size()));
    if (items.empty())
        GameManager::CallGameOver();
    else
        GameManager::CallOnGameWin();
}

}  // namespace PanCake
