#pragma once
#include "platform/engine/Component.h"

class GameObject;

namespace PanCake {

// Sits on a collider the plate can touch inside a pancake spot; the collider's tag says
// what the touch does ("MakeRich" or "MakePoor") and `parent` leads to the spot itself.
class CollectableItem : public Component {
public:
    GameObject* parent = nullptr;
};

}  // namespace PanCake
