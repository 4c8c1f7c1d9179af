#pragma once
#include "platform/engine/Component.h"

class GameCompleteUIPanel;
class GameObject;
class Haptics;
class Text;

// The runner's HUD: the level number and the coins, pause and resume, replay, next, home
// and back. It prepares the level's ads when the level starts and, three seconds after the
// level is won or lost, opens the level-end panel; a newly beaten level unlocks the next.
class CanvasController : public Component {
public:
    // The level-end panel's object, inactive until the level ends.
    GameObject* CompletePanel = nullptr;
    Text* LevelText = nullptr;
    Text* coinTxt = nullptr;

    GameCompleteUIPanel* gameCompleteUIPanel() const { return gameComplete_; }

    void ReplayButton();
    // The next level after a win; the same level again after a loss.
    void NextButton();
    void HomeButtonClick();
    void BackButtonClick();
    void PauseButtonClick();
    void ResumeButtonClick();
    void OnCoinChange(int coins);
    void GameWin();
    void GameLoseOver();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Routine StartLevel();
    Routine Game_Win();
    Routine GameLose_Over();
    // An interstitial request, then the scene.
    static void Leave(const char* scene);

    GameCompleteUIPanel* gameComplete_ = nullptr;
    Haptics* haptics_ = nullptr;
};
