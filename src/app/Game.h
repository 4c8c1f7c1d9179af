#pragma once
#include "app/CommandLine.h"

// Sets up the services, registers the scenes and runs the game as the command line asks:
// in a window, headless, or playing a script. Returns the process exit status.
int RunGame(const CommandLine& cmd);
