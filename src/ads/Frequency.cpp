/*
 * Chooses between two interstitial frequencies by reading the running version strictly as one
 * decimal number.
 */
#include "ads/Frequency.h"

#include <charconv>

namespace CoustomAdsScriptsByKZ {

std::optional<float> VersionNumber(const std::string& version) {
    float v = 0.0f;
    const char* first = version.data();
    const char* last = first + version.size();
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    // The whole string must be used up: "1.2.3" stops at the second dot with 1.2 read, so end
    // differs from last.
    if (ec != std::errc() || end != last || version.empty()) return std::nullopt;
    return v;
}

int FrequencyFor(const parseJSON_AdManager& settings, int freq, const std::string& version) {
    if (settings.isInReview != 1) return freq;
    std::optional<float> v = VersionNumber(version);
    // Numbers are compared, not text, so "1.50" matches wherever "1.5" does.
    if (v && *v == settings.reviewVersion) return settings.reviewAdfrequency;
    return freq;
}

}  // namespace CoustomAdsScriptsByKZ
