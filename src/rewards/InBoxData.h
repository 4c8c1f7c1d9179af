#pragma once
#include <string>

// One gift message of the inbox, as the scene authors it: the toy it is about (its play
// counter is "iSPlayed" + key, its stage "isClaimed_" + key), the name the task text shows
// and the base reward (the second stage pays twice that, the third three times).
struct InBoxData {
    std::string Message;  // free text, not shown by the logic
    std::string key;
    std::string name;
    int Coins = 0;
};
