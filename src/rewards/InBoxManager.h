#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "rewards/InBoxData.h"

class CoinFlight;
class PurchaseNotice;
class LeftSideBarItem;
class Text;
class Transform;

// The inbox: one message per toy, each paying coins as the toy's play count reaches 1, 3
// and 10. It builds the list once, before its first frame, and keeps the inbox button's
// badge on the count of messages that can be claimed (glowing and pulsing while any can).
//
// It sits on an object that stays active, so the badge is right before the inbox panel is
// ever opened; the list itself lives in the panel.
class InBoxManager : public Component {
public:
    std::vector<InBoxData> inBoxDatas;
    Transform* inBoxItemsParent = nullptr;
    // Builds one item view (its root inactive, carrying an InBoxItem).
    Prefab prefabInBoxItem;
    // The coin display.
    Text* textMesh = nullptr;
    LeftSideBarItem* InboxButton = nullptr;
    // Messages claimable at the last check.
    int ReadyToClaim = 0;
    // Says why a claim was refused (the coins are full).
    PurchaseNotice* notice = nullptr;
    // A claim's "+N" and coins flying from it to the panel's coin display.
    CoinFlight* coinFlight = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void CheckReadyToClaim();
    // After a claim: the badge again, then the claim's analytics event.
    void OnClaimButtonClick(const InBoxData& data);
    void oncoinChange(int coins);

    // The stored stage of a message: claims made, 0 to 3.
    static int Stage(const InBoxData& data);
    static int PlayCount(const InBoxData& data);
    // The play count a stage asks for (1, 3, 10), or -1 past the last stage.
    static int Threshold(int stage);
    static bool Claimable(const InBoxData& data);
    static std::string ClaimedKey(const InBoxData& data);
    static std::string PlayedKey(const InBoxData& data);
};
