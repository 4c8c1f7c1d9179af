#pragma once

// The runner's level progress as the game reads it back from the store.
namespace RunnerProgress {

// Levels cleared ("Level"), which is also the index of the next level to play. A negative
// count (put there by an edited store) reads as none cleared, so level 1 is the one to play.
int Cleared();

}  // namespace RunnerProgress
