#pragma once

// The game's sprites, painted at start from shapes. The renderer asks for a sprite by name and
// size and turns the canvas into a texture.
//
// Names:
//   panel                      cream card with a soft shadow (nine-slice, see SpriteInfo)
//   button, button_pressed     glossy orange button; also button_secondary, button_danger and
//                              button_success, each with a _pressed look (all stretch sideways)
//   circle, soft_dot, sparkle  white shapes for tinting and particles
//   bubble_<i>, bubble_<i>_pressed
//                              glossy bubble in accent colour i (0..9); pressed is a dimple
//   mark_<i>                   the colour-blind mark of swatch i (0..19)
//   star, coin, gift, chest, chest_open
//   icon_sound, icon_sound_off, icon_music, icon_music_off, icon_vibration,
//   icon_vibration_off, icon_settings, icon_back, icon_home, icon_play, icon_lock, icon_spin,
//   icon_shop, icon_close, icon_check
//                              white glyphs with a soft shadow (icon_spin is a small wheel)
//   logo_stack, pancake        the splash pancake stack and a single pancake
//   icon_pause, level_tile, level_stars_<n>
//                              the runner's pause glyph, a white tile to tint and a row of
//                              three stars with n + 1 gold (n = 0..2)
//   piano_key_white, piano_key_black, and their _pressed looks
//   wheel, wheel_pointer       the eight-segment reward wheel and its pointer
//   toy_duel                   the pop duel's picture: rows of bubbles on a tray
// Any other name gives a magenta and black checker board, so a typo shows on screen.

#include <string>
#include <vector>

#include "content/art/Canvas.h"
#include "platform/engine/Artwork.h"

namespace Art {

// Size and nine-slice borders of a sprite (see PictureInfo).
using SpriteInfo = PictureInfo;

// Every known sprite name, in a stable order.
std::vector<std::string> SpriteNames();
bool IsKnownSprite(const std::string& name);

// The sprite's natural size when its longer side is `size`, with its borders.
SpriteInfo DescribeSprite(const std::string& name, int size);
// Borders of the sprite painted at exactly width x height.
SpriteInfo DescribeSprite(const std::string& name, int width, int height);

// Paints the sprite at its natural aspect, longer side `size` pixels.
PixelCanvas MakeSprite(const std::string& name, int size);
// Paints the sprite at exactly width x height pixels.
PixelCanvas MakeSprite(const std::string& name, int width, int height);

}  // namespace Art
