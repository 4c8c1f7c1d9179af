#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameObject;
class Text;

// A count badge for any counter in the preference store: while the counter is positive the
// badge shows it and its button breathes; otherwise the badge is hidden.
class Avialability : public Component {
public:
    // Shown while the counter is positive, hidden otherwise.
    std::vector<GameObject*> OffItemOnUnavilable;
    // The counter's value.
    Text* text = nullptr;
    // Gets the breathing pulse while the counter is positive.
    GameObject* WhereToAdComponent = nullptr;
    // The counter's preference key.
    std::string Key;

    void Start() override;
};
