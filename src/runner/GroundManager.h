#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace PanCake {

// Lays the level's track before its first frame, one patch a frame: the newest template in
// use first, older ones after it, template 0 for the rest, then the end patch. Later levels
// get more patches (up to the maximum) and newer templates.
class GroundManager : public Component {
public:
    Transform* PatchParent = nullptr;
    Prefab endPatch;
    std::vector<Prefab> Patches;
    float patchLength = 11.0f;
    int changePatchAfterLevel = 3;
    int maxNumberOfPatches = 10;
    // Index of the newest template in use; set when the track is built.
    int unlockedPatch = 0;

    // The stored selected level, 0 when none.
    static int CurrentLevel();
    // Patches before the end patch: clamp(trunc((level + 1) * 1.2), 2, maximum).
    int PatchPerLevel() const;
    // Which template patch i of a track uses.
    int TemplateFor(int i) const;

    void Start() override;

private:
    Routine BuildTrack();
};

}  // namespace PanCake
