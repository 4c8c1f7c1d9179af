#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/style/Palette.h"

// The building blocks every screen is authored from, so that all screens share one look:
// one palette, one button style, one coin display. Positions are canvas units of the
// 540 x 960 portrait screen; `anchor` is a point of the parent's rectangle (0..1).
namespace Ui {

Color C(Palette::Rgba c);

namespace Anchor {
inline constexpr glm::vec2 Center{0.5f, 0.5f};
inline constexpr glm::vec2 Top{0.5f, 1.0f};
inline constexpr glm::vec2 Bottom{0.5f, 0.0f};
inline constexpr glm::vec2 TopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 TopRight{1.0f, 1.0f};
inline constexpr glm::vec2 BottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 BottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 Left{0.0f, 0.5f};
inline constexpr glm::vec2 Right{1.0f, 0.5f};
}  // namespace Anchor

enum class ButtonStyle { Primary, Secondary, Danger, Success };

// A screen canvas with the soft background gradient and a few floating bubbles.
GameObject* MakeScreen(const std::string& name = "Canvas", bool decorations = true);
// A panel over the hub: a root `rootName` with a canvas of its own drawn above the screen's,
// and under it a full-screen holder `holderName` for the panel's components. Returns the holder.
GameObject* MakeOverlayHolder(const std::string& rootName, const std::string& holderName);
GameObject* MakeObject(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size);
Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite,
                 glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color = Colors::white);
// A rounded card with a shadow.
Image* MakePanel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size);
Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                Color color = C(Palette::kTextDark), TextAnchor align = TextAnchor::MiddleCenter,
                bool bold = false);
// A glossy button with a label ("Label" child).
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   ButtonStyle style = ButtonStyle::Primary, int fontSize = 30);
// A round button with an icon ("Icon" child).
Button* MakeIconButton(GameObject* parent, const std::string& name, const std::string& icon,
                       glm::vec2 anchor, glm::vec2 pos, float size = 84,
                       ButtonStyle style = ButtonStyle::Secondary);
// The coin display: a pill with a coin and the count ("Count" label, returned).
Text* MakeCoinDisplay(GameObject* parent, const std::string& name = "Coins",
                      glm::vec2 anchor = Anchor::TopRight, glm::vec2 pos = {-110, -56});
// The same pill with another icon (spins and such).
Text* MakeCounterPill(GameObject* parent, const std::string& name, const std::string& icon,
                      glm::vec2 anchor, glm::vec2 pos);
// A card's title: dark on the cream card, centred on it, in a box that keeps clear of the
// close button in the card's top right corner (80 units at each side).
Text* MakeCardTitle(GameObject* card, const std::string& text, float y, int fontSize);
// A big title with an outline.
Text* MakeTitle(GameObject* parent, const std::string& name, const std::string& text,
                glm::vec2 anchor, glm::vec2 pos, int fontSize = 64);

}  // namespace Ui
