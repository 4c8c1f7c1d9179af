#pragma once
#include <vector>

#include "platform/engine/Component.h"

class Animator;
class ParticleSystem;

namespace PanCake {

// The end patch: while enabled it listens to the game's events; a win bursts the
// particles and makes the character cheer (one of three ways), a loss makes her sulk (one
// of three ways).
class FinalPatch : public Component {
public:
    std::vector<ParticleSystem*> winParticles;
    // The character; her animator knows "Win_0".."Win_2" and "Lose_0".."Lose_2".
    Animator* girl = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void GameWin();
    void GameOver();
};

}  // namespace PanCake
