// The settings file given with --config as the game reads it (GameConfig::LoadText, which
// LoadFile hands the file's bytes) and then consults: the stand-in ad networks' numbers
// (AdNetworkSettings::Read) and the string and number settings. A file is taken whole or
// refused with a reason, leaving the settings as they were; what the ad networks read from a
// taken file is within their ranges.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/services/GameConfig.h"
#include "platform/sim/AdNetworkSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    GameConfig::Reset();
    GameConfig::Get().termsUrl = "before";
    std::string error;
    if (!GameConfig::LoadText(text, &error)) {
        FUZZ_CHECK(!error.empty(), "a refused file gives no reason");
        FUZZ_CHECK(GameConfig::Get().termsUrl == "before", "a refused file changed the settings");
        return 0;
    }
    const GameConfig& config = GameConfig::Get();
    FUZZ_CHECK(config.extra.is_object(), "the other settings are not an object");
    for (const char* prefix : {"mediation", "second"}) {
        const AdNetworkSettings s = AdNetworkSettings::Read(prefix);
        FUZZ_CHECK(std::isfinite(s.loadDelay) && s.loadDelay >= 0, "a load delay out of range");
        FUZZ_CHECK(s.fillRate >= 0 && s.fillRate <= 1, "a fill rate out of range");
        FUZZ_CHECK(std::isfinite(s.videoLength) && s.videoLength >= 0,
                   "a video length out of range");
    }
    for (auto it = config.extra.begin(); it != config.extra.end(); ++it) {
        config.String(it.key(), "");
        FUZZ_CHECK(std::isfinite(config.Number(it.key(), 0)), it.key() + " reads as no number");
    }
    return 0;
}
