#pragma once
#include "platform/engine/Component.h"
#include "rewards/DailyRewardState.h"
#include "rewards/Reward.h"

class GameObject;
class Image;
class Text;

// One day tile of the seven-day calendar: its day, its reward and the mark of its state
// (claimable today, the next to come, or claimed).
class DailyRewardUI : public Component {
public:
    // Add the unit after the amount ("100 Coins" rather than "100").
    bool showRewardName = false;
    Text* textDay = nullptr;
    Text* textReward = nullptr;
    Image* imageRewardBackground = nullptr;
    Image* imageReward = nullptr;
    GameObject* foucs = nullptr;       // the next day to come
    GameObject* foucsToday = nullptr;  // the day claimable now
    GameObject* claimed = nullptr;
    bool isNext = false;
    int day = 0;  // 1-based
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    // Fills the labels and the picture from day and reward.
    void Initialize();
    // Shows the one mark that fits the state.
    void Refresh();
};
