/*
 * Plays the ending on the game's win and loss events; OnDisable undoes both registrations of
 * OnEnable, so a disabled patch stops reacting.
 */
#include "runner/FinalPatch.h"

#include <string>

#include "platform/engine/Rendering.h"
#include "platform/services/Random.h"
#include "runner/GameManager.h"

namespace PanCake {

void FinalPatch::OnEnable() {
    GameManager::RegisterOnGameWin(this, &FinalPatch::GameWin);
    GameManager::RegisterOnGameOver(this, &FinalPatch::GameOver);
}

void FinalPatch::OnDisable() {
    GameManager::DeRegisterOnGameWin(this, &FinalPatch::GameWin);
    GameManager::DeFRegisterOnGameOver(this, &FinalPatch::GameOver);
}

void FinalPatch::GameWin() {
    for (ParticleSystem* p : winParticles)
        if (p) p->Play();
    // The integer draw leaves out 3, so the highest trigger is "Win_2".
    if (girl) girl->SetTrigger("Win_" + std::to_string(Random::Range(0, 3)));
}

void FinalPatch::GameOver() {
    if (girl) girl->SetTrigger("Lose_" + std::to_string(Random::Range(0, 3)));
}

}  // namespace PanCake
