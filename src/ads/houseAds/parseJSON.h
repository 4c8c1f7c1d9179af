#pragma once
#include <string>
#include <vector>

namespace houseAds {

// One promoted game of the house-ads feed.
struct gameData {
    std::string gameName;      // shown on the panel
    std::string gameURL;       // the store page the install button opens
    std::string gameImageURL;  // the panel's picture
};

// The house-ads feed: a JSON object with a title, an id and the games in rotation order.
struct parseJSON {
    std::string title;
    std::string id;
    std::vector<gameData> games;

    // Reads the feed. Keys it lacks, and values that are not strings, read as empty; an entry
    // of `games` that is no object reads as a game with empty fields; other keys are ignored.
    // Throws std::runtime_error, saying what is wrong, for text that is empty, too large or
    // malformed, or that is not a JSON object.
    static parseJSON FromJson(const std::string& text);
};

}  // namespace houseAds
