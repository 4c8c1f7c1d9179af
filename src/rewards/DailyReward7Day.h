#pragma once

class GameObject;
class Text;

// The view records of the seven-day reward list.
namespace DailyReward7Day {
// One day of the list; filled by the scene, read by nothing.
struct DailyRewardItem {
    GameObject* foucs = nullptr;       // highlight
    GameObject* claerImage = nullptr;  // claimed mark
    Text* dayText = nullptr;
    Text* coinText = nullptr;
};
}  // namespace DailyReward7Day
