#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"

// One entry of the toy list. Its children by position: child 1 is the price tag (whose own
// child 1 is the price label) and child 2 the marker of a toy never played. When shown, the
// entry hides the marker once the toy has been played and shows the price of a toy that is
// for sale and not owned yet.
class LvlSelectionUIItem : public Component {
public:
    Event<> _Event;
    // The toy has a price and is not owned; cleared once it is found owned.
    bool isPurchaseable = false;
    // The toy's key: its ownership flag and, after "iSPlayed", its play count.
    std::string PurchaseId;
    // The toy's display name (use gameObject()->name() for the object's).
    std::string name;
    int Price = 0;

    void OnEnable() override;
    void OnDisable() override;
    void CheckAvilability();
    // Shows whether the player can pay the price: a price out of reach reads in red, and a
    // buy button that carries it loses its green (it still says how many coins are missing).
    void ShowAffordability(int coins = 0);
    void OnButtonClick();

    // The ownership flag of a toy: nonzero when owned.
    static bool IsOwned(const std::string& purchaseId);
    // The preference key of a toy's play count.
    static std::string PlayedKey(const std::string& purchaseId);
    // Hides the price tag (child 1), as for a toy that is owned.
    void HideTag();

private:
    SpritePtr buyLook_;  // the buy button's own look, while a price out of reach hides it
};
