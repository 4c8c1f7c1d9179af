#pragma once

// The runner's stored progress.
namespace RunnerKeys {
// 0-based index of the level being played; written by the level selection and by next.
inline constexpr const char* kSelectedLevel = "SelectedLevel";
// Levels cleared so far, which is also the index of the next level to play.
inline constexpr const char* kLevel = "Level";
}  // namespace RunnerKeys
