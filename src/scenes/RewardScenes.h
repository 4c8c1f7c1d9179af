#pragma once
#include <glm/glm.hpp>
#include <string>

class CoinFlight;
class GameObject;
class Text;
class Transform;

// The reward screens: the spin wheel ("Spin"), the daily gift ("DailyReward") and the
// rewarded-video coins ("RewardedVideo"), and the parts they share.
namespace Scenes {
void RegisterRewardScenes();
void BuildSpin();
void BuildDailyReward();
void BuildRewardedVideo();

namespace RewardParts {
// A holder whose first child is a counter pill, as the reward screens read their labels
// through "the first child".
GameObject* MakeCounterHolder(GameObject* parent, const std::string& name, const std::string& icon,
                              glm::vec2 anchor, glm::vec2 pos);
// A hidden full-screen dim (returned) with a card in the middle, its first child (`card`).
GameObject* MakeModal(GameObject* canvas, const std::string& name, glm::vec2 cardSize,
                      GameObject** card);
// A gold burst of particles at `pos`.
GameObject* MakeBurst(GameObject* parent, const std::string& name, glm::vec2 pos);
// The reward moment's layer over `parent` (a screen's canvas or a panel), built last so the
// coins fly above the rest: its "+N" label and the coin display `pill` (a counter pill with
// its "Icon" and "Count") that the coins fly to and that counts up. Without `plus` no "+N"
// rises (a prize that shows its own amount, as a chest's does).
CoinFlight* MakeCoinFlight(GameObject* parent, Transform* pill, bool plus = true);
}  // namespace RewardParts
}  // namespace Scenes
