#pragma once
#include <optional>
#include <string>

#include "ads/parseJSON_AdManager.h"

namespace CoustomAdsScriptsByKZ {

// The interstitial frequency that settings give the running version: `freq` (the file's
// frequency) unless a review period is on (isInReview 1) and `version`, read as a decimal
// number, equals reviewVersion; then reviewAdfrequency.
int FrequencyFor(const parseJSON_AdManager& settings, int freq, const std::string& version);

// A version string such as "1.5" as a number; nullopt when it does not read as one
// ("1.2.3", "", "beta").
std::optional<float> VersionNumber(const std::string& version);

}  // namespace CoustomAdsScriptsByKZ
