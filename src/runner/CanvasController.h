#pragma once
#include "platform/engine/Component.h"
#include "platform/services/PrefStore.h"

class GameCompleteUIPanel;
class GameObject;
class Haptics;
class Text;

// The runner's HUD: the level number and the coins, pause and resume, replay, next, home
// and back. It prepares the level's ads when the level starts. At the finish it stores the
// level's end (a newly beaten level unlocks the next) and keeps the input off; three seconds
// later it opens the level-end panel. Every way out of a won level pays the level-end
// panel's reward once, in the commit of what leaving stores.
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
    // Input on again, unless the level has reached its finish.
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
    // The level's end, stored at the finish.
    void StoreLevelEnd(bool won);
    // `batch` with the level-end panel's reward added, when one is still owed.
    PrefBatch Settle(PrefBatch batch) const;
    // `writes` and the owed reward in one commit, an interstitial request, then the scene.
    void Leave(const char* scene, PrefBatch writes = {});

    GameCompleteUIPanel* gameComplete_ = nullptr;
    Haptics* haptics_ = nullptr;
    bool finished_ = false;
};
