#pragma once

// The ad network order of the ad manager's priority slots. A slot holding any other value
// names no network and is skipped.
enum class Sequence : int {
    ChartBoost = 0,  // the mediation network (MoPubAdsCaller)
    Unity = 1,       // the second network (unityAds)
};
