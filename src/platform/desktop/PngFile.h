#pragma once
#include <string>

struct SDL_Surface;

// Writing a picture as a PNG file, with every failure reported: the picture is encoded in
// memory first and the bytes are written and flushed by hand, so a full disk, a read-only
// place or a device that takes nothing (/dev/full) fails the save instead of leaving a cut
// file behind a success.
bool SavePngFile(SDL_Surface* picture, const std::string& path, std::string* error);
