#pragma once
#include <vector>

#include "platform/engine/Component.h"

class GameObject;

namespace PanCake {

// One pancake spot on a patch. Before its first frame as an active object it decides, with
// one random draw, whether it is rich or poor and which look it shows: poor when the draw's
// last digit is above the level's rich threshold, but never more than three poor spots in a
// row across the whole run.
class Item : public Component {
public:
    GameObject* RichObj = nullptr;
    GameObject* PoorObj = nullptr;
    std::vector<GameObject*> richObjects;
    std::vector<GameObject*> poorObjects;
    // The rich look chosen; the plate stacks the pancake of the same index.
    int SelectedItem = 0;

    void Start() override;
    // The choice for a draw in [0, 500).
    void Choose(int draw);
    bool isRich() const { return isRich_; }

private:
    bool isRich_ = false;
};

}  // namespace PanCake
