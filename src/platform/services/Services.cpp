/*
 * Holds the process's preference store and clock, making a memory store or a system clock on first
 * request if none is set.
 */
#include "platform/services/Services.h"

namespace {

struct ServiceState {
    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<WallClock> clock;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

}  // namespace

PrefStore& Services::prefs() {
    ServiceState& s = State();
    if (!s.prefs) s.prefs = MakeMemoryPrefStore();
    return *s.prefs;
}

WallClock& Services::clock() {
    ServiceState& s = State();
    if (!s.clock) s.clock = std::make_unique<SystemClock>();
    return *s.clock;
}

void Services::SetPrefs(std::unique_ptr<PrefStore> store) {
    // Destroys the former store, so references from prefs() end here.
    State().prefs = std::move(store);
}
void Services::SetClock(std::unique_ptr<WallClock> clock) {
    State().clock = std::move(clock);
}

ManualClock* Services::manualClock() {
    // Reads the pointer directly, so asking creates no clock.
    return dynamic_cast<ManualClock*>(State().clock.get());
}
