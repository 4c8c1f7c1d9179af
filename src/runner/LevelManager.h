#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

class GameCompleteUIPanel;
class GameObject;
class Material;

namespace PanCake {

// The level's stack of pancakes on the plate and its end. When loaded it sets the level's
// rich threshold (fewer rich spots on later levels) and picks the level's sky; at the finish
// it stops the input, hands the reward (20 coins a pancake) to the level-end panel and
// announces a win, or a loss when the plate is empty.
class LevelManager : public Component {
public:
    int maxRichProbablity = 8;
    int minRichProbablity = 2;
    // Stackable pancakes; entry i matches the rich look i of a spot.
    std::vector<Prefab> generatedObjects;
    // Parent of the stacked pancakes.
    Transform* plate = nullptr;
    // The stack, bottom first.
    std::vector<GameObject*> items;
    GameCompleteUIPanel* uIPanel = nullptr;
    std::vector<std::shared_ptr<Material>> materials;

    // The stored selected level, 0 when none.
    static int Level();
    // clamp(trunc(max - 0.1 * level), min, max).
    static int RichThreshold(int level, int minimum, int maximum);

    void Awake() override;
    // One pancake of template `index` on top of the stack.
    void GenerateItem(int index);
    // Throws the whole stack away.
    void RemoveObjs();
    void LevelComplete();

    static constexpr float kPancakeStep = 0.058f;
    static constexpr float kFirstPancake = 0.03f;
};

}  // namespace PanCake
