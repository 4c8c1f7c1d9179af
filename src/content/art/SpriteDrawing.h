#pragma once

// Painters behind MakeSprite, one per family of sprites. Square designs are authored on a
// 100 x 100 grid that Frame maps into the middle of the canvas.

#include <string>

#include "content/art/Canvas.h"
#include "content/art/Sprites.h"

namespace Art::Draw {

// Maps the 100 x 100 design grid onto the largest centred square of a canvas.
struct Frame {
    explicit Frame(const PixelCanvas& canvas);
    glm::vec2 P(float x, float y) const { return origin + glm::vec2(x, y) * unit; }
    float L(float length) const { return length * unit; }

    float unit = 1.0f;
    glm::vec2 origin{0.0f};
};

// The shadow every raised sprite casts: soft, a little below.
void SoftShadow(PixelCanvas& canvas, const Frame& f, const Shape& shape, float strength = 1.0f);

// Panels, buttons, bubbles, keys and plain shapes.
void Panel(PixelCanvas& canvas);
SpriteInfo PanelInfo(int width, int height);
void Button(PixelCanvas& canvas, Rgba base, bool pressed);
SpriteInfo ButtonInfo(int width, int height);
void Circle(PixelCanvas& canvas);
void SoftDot(PixelCanvas& canvas);
void Sparkle(PixelCanvas& canvas);
void Bubble(PixelCanvas& canvas, Rgba base, bool pressed);
// The colour-blind help's mark of swatch `index`: ten outlines, solid for the first ten
// swatches and hollow for the next ten, dark in a light rim.
inline constexpr int kColourMarkShapes = 10;
void ColourMark(PixelCanvas& canvas, int index);
void PianoKey(PixelCanvas& canvas, bool black, bool pressed);
void PopDent(PixelCanvas& canvas);
void Missing(PixelCanvas& canvas);
// The screen background: a soft vertical gradient.
void Background(PixelCanvas& canvas);
// A white capsule with a soft shadow, behind counters.
void Pill(PixelCanvas& canvas);

// Rewards and treasure.
void Star(PixelCanvas& canvas);
void Coin(PixelCanvas& canvas);
void Gift(PixelCanvas& canvas);
void Chest(PixelCanvas& canvas, bool open);
// An open chest with nothing in it.
void ChestEmpty(PixelCanvas& canvas);
void Wheel(PixelCanvas& canvas);
void WheelPointer(PixelCanvas& canvas);
// The wheel alone, centred and without its shadow, for a wheel that turns about its middle.
void WheelTurning(PixelCanvas& canvas);
// The segmented wheel itself, with or without the light bulbs on its rim.
void WheelFace(PixelCanvas& canvas, const Frame& f, glm::vec2 centre, float radius, bool bulbs);
// A small wheel with a pointer, the spins currency icon.
void SpinIcon(PixelCanvas& canvas);

// Icons: `name` without the "icon_" prefix, e.g. "sound_off".
void Icon(PixelCanvas& canvas, const std::string& name);

// Pancakes.
void Pancake(PixelCanvas& canvas);
void LogoStack(PixelCanvas& canvas);
// The same plate with nothing on it but crumbs (a lost runner level).
void EmptyPlate(PixelCanvas& canvas);

// The runner and its level grid: the pause glyph, a white tile to tint and the row of three
// stars with `earned` + 1 of them gold (a cleared level has at least one).
void PauseIcon(PixelCanvas& canvas);
void LevelTile(PixelCanvas& canvas);
void LevelStars(PixelCanvas& canvas, int earned);

// The pop duel's picture on the toy list.
void DuelBoard(PixelCanvas& canvas);

}  // namespace Art::Draw
