#pragma once
#include <optional>

// What the player's system says about how the game should look and move, where the platform
// says anything. A backend that can read a preference installs a query for it; with none
// installed the game has no preference to follow and uses its own defaults.
namespace SystemPreferences {

using Query = bool (*)();

// The browser build installs one that reads `prefers-reduced-motion`. The desktop has no such
// preference to read (neither SDL nor the desktops it runs on report one), so it installs
// nothing and reduced motion starts off there.
void ReducedMotionQuery(Query query);
// The installed query's answer, or nothing when no query is installed.
std::optional<bool> PrefersReducedMotion();

}  // namespace SystemPreferences
