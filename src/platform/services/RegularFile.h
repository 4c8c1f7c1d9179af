#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing files that the player names (a script, a scene dump, a screenshot):
// only regular files, opened without blocking, so a directory, a FIFO or a device is refused
// at once instead of hanging the game or reading without end.

// The whole file into `out`; false with the reason when it is no regular file, cannot be
// read, or is larger than maxBytes.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string* why);
// Creates or replaces the file with `bytes`; false with the reason when the target is no
// regular file or the bytes cannot all be written (a full disk shows when it is closed).
bool WriteRegularFile(const std::string& path, std::string_view bytes, std::string* why);
// Writes `bytes` beside the file and renames them into its place, so the file holds either
// what it held or all of the new bytes, never a part; false with the reason (nothing is left
// behind) when the target is a directory or the bytes cannot be written.
bool ReplaceRegularFile(const std::string& path, std::string_view bytes, std::string* why);
