#pragma once
#include <memory>

#include "platform/services/Clock.h"
#include "platform/services/PrefStore.h"

// The process-wide services the game reaches: the preference store and the wall clock.
// Tests install in-memory stand-ins; the game installs the real ones at start.
class Services {
public:
    static PrefStore& prefs();
    static WallClock& clock();
    static void SetPrefs(std::unique_ptr<PrefStore> store);
    static void SetClock(std::unique_ptr<WallClock> clock);
    // A manual clock when one is installed, else nullptr.
    static ManualClock* manualClock();
};
