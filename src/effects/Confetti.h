#pragma once
#include <vector>

#include "platform/engine/Component.h"

class ParticleSystem;

// Throws confetti each time its object is shown (a toy board's complete panel): every burst
// plays at once. Nothing is thrown while motion is reduced.
class Confetti : public Component {
public:
    std::vector<ParticleSystem*> bursts;

    void OnEnable() override;
    // How many times it was thrown.
    int thrown() const { return thrown_; }

private:
    int thrown_ = 0;
};
