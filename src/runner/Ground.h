#pragma once
#include "platform/engine/Component.h"

class GameObject;

namespace PanCake {

// A roadside piece with two halves. Before its first frame it may hide one of them, so the
// sides of the track never repeat exactly.
class Ground : public Component {
public:
    GameObject* LeftPath = nullptr;
    GameObject* RightPatch = nullptr;

    void Start() override;

private:
    Routine HideHalf();
};

}  // namespace PanCake
