#pragma once
#include <functional>
#include <string>
#include <vector>

// "Delete my data": everything the game keeps about the player, removed on request. The
// preference store is emptied here; what lives beside it (the notifications, the analytics
// queue, the art cache) is removed by steps the app adds when it starts, since only the app
// knows where they are.
namespace DataErasure {
// A step returns "" when done, else what went wrong (for the log and the player).
using Step = std::function<std::string()>;
void AddStep(std::string what, Step step);
void ClearSteps();
// Runs every step, then empties the preference store in one commit. Returns what could not
// be removed ("" for each step that worked is left out); empty when everything is gone.
std::vector<std::string> EraseAll();
}  // namespace DataErasure
