#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class LvlSelectionUIItem;
class PurchaseNotice;
class UnlockMoment;

// Buying a toy with coins. Pressing a toy that is free or already owned just opens it.
// Pressing one that is for sale pays its price when the coins suffice: the toy is marked
// owned, its tag goes, "Unlocked!" shows and it opens. With too few coins the press is refused with
// the failure vibration, the refusal sound and a notice of how many coins are missing; coins never
// go below zero by a purchase.
class ToyPurchase : public Component {
public:
    // The toy entry with the toy's id, price and tag; the entry on this object when unset.
    LvlSelectionUIItem* item = nullptr;
    // The scene the toy plays in; empty to stay (a shop button only buys).
    std::string toyScene;
    // The colour pop shape stored as "SelectedShape" before opening; -1 for none.
    int selectedShape = -1;
    // Where a refusal says how many coins are missing.
    PurchaseNotice* notice = nullptr;
    // Shown once the toy is owned (the shop's "Owned" label); optional.
    GameObject* ownedMark = nullptr;
    // "Unlocked!" over a screen that stays after buying (the shop); a purchase that opens its
    // toy leaves the moment to the toy's board.
    UnlockMoment* unlocked = nullptr;
    // Click sound on opening or buying; off where the button already clicks.
    bool playClick = true;

    void OnEnable() override;
    void OnPress();

    static constexpr const char* kSelectedShapeKey = "SelectedShape";
    // The effect sound of a refusal.
    static constexpr int kRefusalSound = 8;

private:
    LvlSelectionUIItem* Item();
    void MarkOwned(LvlSelectionUIItem& it);
    void Refuse(int missing);
    void Open();
};
