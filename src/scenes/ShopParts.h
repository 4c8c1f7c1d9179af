#pragma once
#include <glm/glm.hpp>
#include <string>

class GameObject;
class PurchaseNotice;
class UnlockMoment;

// Pieces the toy list and the shop share: the toy pictures, the price tag, the "new" badge
// the notice that pops up when coins are short and the moment a toy is unlocked.
namespace ShopParts {

// "Icon": a picture of the toy drawn from sprites, `size` wide and high.
GameObject* MakeToyIcon(GameObject* parent, const std::string& purchaseId, glm::vec2 pos,
                        float size);
// "PriceTag": a pill with a coin (child 0) and the price label (child 1, "Price"); with
// `lock` a padlock (child 2) at `lockAt`, relative to the tag.
GameObject* MakePriceTag(GameObject* parent, glm::vec2 pos, glm::vec2 size, bool lock,
                         glm::vec2 lockAt = {0, 0});
// "New": a small badge for a toy not played yet.
GameObject* MakeNewBadge(GameObject* parent, glm::vec2 pos);
// "Notice": a dark card with a label near the bottom of the screen, hidden until shown.
PurchaseNotice* MakeNotice(GameObject* canvas);
// "Unlocked": the moment a bought toy is the player's, a gold banner over the middle of the
// screen ("Unlocked!" and the toy's name), hidden until shown. Build it last on the canvas.
UnlockMoment* MakeUnlockMoment(GameObject* canvas, const std::string& name);

}  // namespace ShopParts
