#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Sprite.h"

class AudioSource;
class GameObject;
class Haptics;

namespace LevelSelection {

class Item;

// The runner's level grid. Cleared levels show their number and star picture and can be
// replayed, the next level to play is highlighted, later ones are locked. Choosing a level
// stores its index under "SelectedLevel" and opens the runner. The grid is built once per
// visit: extra items when the player has cleared the authored ones, then the layout.
class LevelSelection : public Component {
public:
    // Star pictures by star count 0..2.
    std::vector<SpritePtr> starsSprites;
    // Holds one child, the item container; its children are the levels in order.
    Transform* pageParent = nullptr;
    // The highlight moved onto the level to play.
    Transform* btnEffect = nullptr;
    AudioSource* clickLvl = nullptr;
    // One level item, for the levels past the authored ones.
    Prefab itemTemplate;

    Haptics* haptics();

    void OnEnable() override;
    void Start() override;
    void OnLevelBtnClick(Item* level, int index);
    void BackBtnClick();

    // The item container (pageParent's first child), or null.
    Transform* container() const;

    static constexpr int kAuthoredItems = 16;

private:
    void AddExtraItems(int cleared);
    void LayOut(int cleared);
    void Cleared(Transform& item, int n);
    void Current(Transform& item, int n);
    static void Locked(Transform& item);
    // The level's button (on `background`) calls OnLevelBtnClick for level n, and only that.
    void BindLevel(GameObject* background, Transform& item, int n);

    Haptics* _haptics = nullptr;
};

}  // namespace LevelSelection
