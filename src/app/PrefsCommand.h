#pragma once
#include "app/CommandLine.h"

// `popstack [--data-dir DIR] prefs list | get KEY | set KEY INT | set-string KEY TEXT`, for
// support and tests. Listing and reading open the store read-only and change nothing; a
// damaged store is reported (exit 1) and left where it is for the game to move aside. Setting
// writes one value through the store's own locking, so it is safe while a game runs on the
// same store. Values go to stdout as JSON; stored text that is not UTF-8 is shown with its
// stray bytes as \xNN. Errors go to stderr with a non-zero exit status.
int RunPrefsCommand(const CommandLine& cmd);
