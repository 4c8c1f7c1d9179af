#pragma once
#include <string>

// How a stand-in ad network behaves, read from the game settings on every request so that a
// changed settings file takes effect at once. Keys are the network's prefix followed by
// "LoadDelay" (seconds until a requested ad has loaded or failed), "FillRate" (share of
// requests that get an ad, 0 to 1) and "VideoLength" (seconds until a full-screen ad can be
// closed as watched), e.g. "mediationLoadDelay". The two times are kept within 0 to
// kMaxSeconds.
struct AdNetworkSettings {
    static constexpr double kMaxSeconds = 3600.0;

    float loadDelay = 1.0f;
    double fillRate = 1.0;
    float videoLength = 5.0f;

    static AdNetworkSettings Read(const std::string& prefix);
};
