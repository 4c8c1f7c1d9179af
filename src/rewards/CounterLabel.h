#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UI.h"

// The label of a counter pill (spins, coins): the text under the pill's first child, or none
// when the pill is missing or empty.
inline Text* FirstChildLabel(Transform* parent) {
    if (!parent || parent->childCount() == 0) return nullptr;
    return parent->GetChild(0)->gameObject()->GetComponentInChildren<Text>(true);
}
