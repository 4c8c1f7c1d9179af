#pragma once

// The script commands for the network:
//   net off    every web request fails at once as with no network (the ones in flight too)
//   net on     requests reach the network again
void RegisterNetScriptCommands();
