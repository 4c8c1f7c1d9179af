#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class AudioSource;
class GameObject;
class Haptics;

namespace LevelSelection {

class Item;

// The runner's level grid. Cleared levels show their number and star picture and can be
// replayed, the next level to play is highlighted, later ones are locked. Choosing a level
// stores its index under "SelectedLevel" and opens the runner. The grid shows a page at a
// time: its items stand for the levels of the page shown, laid out again for each page, so
// opening it costs the same however many levels are cleared. It opens on the page of the
// level to play; a negative stored count reads as none cleared.
class LevelSelection : public Component {
public:
    // Star pictures by star count 0..2.
    std::vector<SpritePtr> starsSprites;
    // Holds one child, the item container; its children are the levels of a page in order.
    Transform* pageParent = nullptr;
    // The highlight moved onto the level to play.
    Transform* btnEffect = nullptr;
    AudioSource* clickLvl = nullptr;

    Haptics* haptics();

    void OnEnable() override;
    void Start() override;
    void OnLevelBtnClick(Item* level, int index);
    void BackBtnClick();

    // The item container (pageParent's first child), or null.
    Transform* container() const;
    // The page shown (from 0), and how many there are: up to the page of the level to play,
    // since every level after it is locked.
    int page() const { return page_; }
    int pageCount() const;
    // Lays the items out for page `p` (kept within the pages there are).
    void ShowPage(int p);

    // The items authored in the scene: one page.
    static constexpr int kAuthoredItems = 16;

private:
    // What a label and the star picture are before the layout lifts, colours or hides them.
    struct AuthoredLook {
        bool labelShown = true;
        bool starsShown = true;
        float labelY = 0.0f;
        Color labelColor;
    };
    int perPage() const;
    void Restore(Transform& item, const AuthoredLook& look);
    void Cleared(Transform& item, int n);
    void Current(Transform& item, int n);
    static void Locked(Transform& item);
    // The level's button (on `background`) calls OnLevelBtnClick for level n, and only that.
    void BindLevel(GameObject* background, Transform& item, int n);

    Haptics* _haptics = nullptr;
    int cleared_ = 0;
    int page_ = 0;
    std::vector<AuthoredLook> looks_;
};

}  // namespace LevelSelection
