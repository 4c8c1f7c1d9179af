#pragma once
#include <vector>

#include "platform/engine/Component.h"

class GameObject;
class Image;

// The toy-and-level screen's two tabs: the toy list and the runner's level grid. Only one
// shows at a time, so nothing overlaps; the tab last chosen in this run opens again when
// the player comes back (from a level to the levels, from a toy to the toys).
class SelectionTabs : public Component {
public:
    enum class Tab { Toys, Levels };

    std::vector<GameObject*> toysSection;
    std::vector<GameObject*> levelsSection;
    // The tab buttons' pictures, lit for the open tab.
    Image* toysTab = nullptr;
    Image* levelsTab = nullptr;

    void Awake() override;
    void ShowToys();
    void ShowLevels();
    Tab open() const { return open_; }

    // Lives as long as the process, not in the preference store.
    static inline Tab lastTab = Tab::Toys;

private:
    void Open(Tab tab);
    Tab open_ = Tab::Toys;
};
