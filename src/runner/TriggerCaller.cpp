/*
 * Passes trigger entries on to the linked plate; with none set, they are dropped.
 */
#include "runner/TriggerCaller.h"

#include "runner/Plate.h"

namespace PanCake {

void TriggerCaller::OnTriggerEnter(Collider& other) {
    if (plate) plate->OnTriggerEnter(other);
}

}  // namespace PanCake
