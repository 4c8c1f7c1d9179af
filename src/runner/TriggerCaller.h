#pragma once
#include "platform/engine/Component.h"

namespace PanCake {

class Plate;

// Makes another collider of the player count as the plate: whatever it touches is handed
// to the plate. A collider below the plate's own moving body already counts; this is for
// one that moves as a body of its own.
class TriggerCaller : public Component {
public:
    Plate* plate = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace PanCake
