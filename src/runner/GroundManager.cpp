#include "runner/GroundManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace PanCake {

int GroundManager::CurrentLevel() {
    return PlayerData::GetInt(RunnerKeys::kSelectedLevel, 0);
}

// Clamped before it is made whole: a stored level near the bounds of int gives a count far
// beyond them. The bounds are whole numbers, so this is the truncation, then the clamp.
int GroundManager::PatchPerLevel() const {
    const float patches = static_cast<float>(SaturatingAdd(CurrentLevel(), 1)) * 1.2f;
    const int most = std::max(maxNumberOfPatches, 2);
    return static_cast<int>(std::clamp(patches, 2.0f, static_cast<float>(most)));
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
    unlockedPatch =
        changePatchAfterLevel == 0 ? 0 : SaturatingAdd(level, 1) / changePatchAfterLevel;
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
