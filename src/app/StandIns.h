#pragma once

// Wires the stand-ins of platform/sim into the game: the engine's frame hook advances them
// (ad loads, the full-screen ad's countdown, the review card). The game calls this once
// before its first frame; tests and benchmarks that step the engine call it too. Calling it
// again changes nothing.
void InstallStandIns();
