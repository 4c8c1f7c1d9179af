#pragma once
#include <string>

// Tells "Delete my data" what the game keeps beside the preference store: the notifications
// (cancelled, shown ones taken back), the analytics queue in the data directory and the art
// cache (an empty cacheDir: none).
void WireDataErasure(const std::string& dataDir, const std::string& cacheDir);
