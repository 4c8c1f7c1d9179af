#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class CoinFlight;
class PurchaseNotice;
class Button;
class DailyRewards;
class DailyRewardUI;
class GameObject;
class Image;
class Text;

// The seven-day calendar's panel: builds the day tiles, keeps their look and the countdown
// current, handles claim clicks and shows what a claim gave. It sits on the object of the
// DailyRewards it shows, which stays active while the panel itself is hidden, so the tiles
// and the side-bar badge are right before the panel was ever opened.
class DailyRewardsInterface : public Component {
public:
    // Builds one day tile under the given parent.
    std::function<DailyRewardUI*(GameObject* parent)> dailyRewardPrefab;
    Text* textCoins = nullptr;
    bool isDebug = false;
    GameObject* panelDebug = nullptr;
    Button* buttonAdvanceDay = nullptr;
    Button* buttonAdvanceHour = nullptr;
    Button* buttonReset = nullptr;
    Button* buttonReloadScene = nullptr;
    GameObject* panelReward = nullptr;
    Text* textReward = nullptr;
    Button* buttonCloseReward = nullptr;
    Image* imageReward = nullptr;
    Text* textTimeDue = nullptr;
    GameObject* dailyRewardsGroup = nullptr;
    bool readyToClaim = false;
    std::vector<DailyRewardUI*> dailyRewardsUI;
    DailyRewards* dailyRewards = nullptr;
    // Says why a claim was refused (the coins are full).
    PurchaseNotice* notice = nullptr;
    // A day's coins: "+N" and coins flying from the result card to the coin display.
    CoinFlight* coinFlight = nullptr;

    // Refreshes every tile and answers whether some day can be claimed now.
    bool isRewardAvailableNow();

    void UpdateUI();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, std::string errorMessage);
    void oncoinChange(int t);
    void InitializeDailyRewardsUI();
    Routine TickTime();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static constexpr const char* kReadyText = "You can claim your reward!";

private:
    // A tile's click: claims the day that is available, whichever tile it was.
    void OnTileClick(int day);
    void BindDebugButtons();
};
