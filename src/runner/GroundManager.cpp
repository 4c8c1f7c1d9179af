#include "runner/GroundManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"

namespace PanCake {

int GroundManager::CurrentLevel() {
    return PlayerData::GetInt(RunnerKeys::kSelectedLevel, 0);
}

int GroundManager::PatchPerLevel() const {
    const int patches = static_cast<int>(static_cast<float>(CurrentLevel() + 1) * 1.2f);
    return std::clamp(patches, 2, std::max(maxNumberOfPatches, 2));
}

int GroundManager::TemplateFor(int i) const {
    if (Patches.empty()) return 0;
    return std::max(unlockedPatch - i, 0) % static_cast<int>(Patches.size());
}

void GroundManager::Start() {
    StartCoroutine(BuildTrack());
}

Routine GroundManager::BuildTrack() {
    const int level = CurrentLevel();
    unlockedPatch = changePatchAfterLevel == 0 ? 0 : (level + 1) / changePatchAfterLevel;
    const int total = PatchPerLevel();
    for (int i = 0; i < total; ++i) {
        co_await Wait::NextFrame();
        if (!Patches.empty())
            Instantiate(Patches[TemplateFor(i)], {0, 0, patchLength * i}, glm::quat(1, 0, 0, 0),
                        PatchParent);
    }
    Instantiate(endPatch, {0, 0, patchLength * total}, glm::quat(1, 0, 0, 0), PatchParent);
}

}  // namespace PanCake
