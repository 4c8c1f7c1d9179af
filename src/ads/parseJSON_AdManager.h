#pragma once
#include <string>

namespace CoustomAdsScriptsByKZ {

// The remote ad settings as read from the settings file.
struct parseJSON_AdManager {
    // Every n-th interstitial request is a showing opportunity; 0 turns banners and
    // interstitials off.
    int frequency = 0;
    // The frequency used instead while the running version is the one under review.
    int reviewAdfrequency = 0;
    // 1: a review period is on.
    int isInReview = 0;
    // The application version (as a number) under review.
    float reviewVersion = 0.0f;
    // 1: the mediation network is tried first; anything else: the second network first.
    int isChartBoostFirst = 0;

    // Reads the settings file: a JSON object whose integer fields hold JSON integers and whose
    // reviewVersion holds a JSON number. A key the file lacks reads as 0; other keys are
    // ignored. Throws std::runtime_error, saying what is wrong, for text that is empty, too
    // large or malformed, that is not an object, or that holds a field of the wrong type.
    static parseJSON_AdManager FromJson(const std::string& text);
};

}  // namespace CoustomAdsScriptsByKZ
