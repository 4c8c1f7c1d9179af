#pragma once

// An ad load under way in a stand-in network: it finishes once the network's load delay
// has run out on the game clock.
struct PendingLoad {
    bool loading = false;
    float left = 0.0f;

    void Start(float delay) {
        loading = true;
        left = delay;
    }
    // Counts the load down by `dt` seconds; true on the tick it finishes, and only then.
    bool Advance(float dt) {
        if (!loading) return false;
        left -= dt;
        if (left > 0.0f) return false;
        loading = false;
        return true;
    }
};
