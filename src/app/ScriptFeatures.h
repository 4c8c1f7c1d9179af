#pragma once

// Adds every feature's script commands (ads, and any a feature brings) to the script table,
// once; the game, `--help` and the test that keeps the README's list call this one place.
void RegisterFeatureScriptCommands();
