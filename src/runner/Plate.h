#pragma once
#include "platform/engine/Component.h"

namespace PanCake {

class LevelManager;

// The plate's contacts: a rich spot adds its pancake to the stack and leaves the track, a
// poor spot throws the stack away and leaves the track, the finish line ends the level.
class Plate : public Component {
public:
    LevelManager* levelManager = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace PanCake
