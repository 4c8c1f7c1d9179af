#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class GameObject;
class Haptics;
class Text;

// What every toy board holds and does: the complete panel, the coin display, the vibration
// component and the toy's id; the start-up ads, the completion, the home and back buttons
// and the ads after a replay. The boards differ in the feedback each of these gives and in
// its order, so each board hands over its own cues.
class ToyBoardBase : public Component {
public:
    // Shown on completion.
    GameObject* CompletePanel = nullptr;
    // The board's own vibration component, taken by GetHapticsObject.
    Haptics* haptics = nullptr;
    // The coin display.
    Text* Coins = nullptr;
    // The toy's id on the toy list; a completion counts one play of it.
    std::string PurchaseId;

    // Before the first frame: the top banner, an interstitial and a rewarded video.
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void oncoinChange(int t);
    void GetHapticsObject();
    // The cues for the completion, then the panel opens and one play is counted.
    void Complete();
    // The home cues, then the main menu.
    void HomeButtonPress();
    // The back cues, then the toy list.
    void BackButtonCLick();
    // Half a second after a replay: the banner and a fresh interstitial.
    Routine callRv();

protected:
    // One piece of feedback: a vibration pattern, the click sound or an interstitial request.
    enum class Cue { Selection, Success, Failure, Click, Interstitial };
    using Cues = std::vector<Cue>;
    // The feedback of each board operation, in the order it is given.
    struct Feedback {
        Cues home;
        Cues back;
        Cues complete;
        Cues replay;
    };

    explicit ToyBoardBase(Feedback feedback);

    const Feedback& feedback() const { return feedback_; }
    void Give(const Cues& cues);
    // Fills the coin display and keeps it following the coins until the board is disabled.
    void FollowCoins();
    // The end of every replay: its analytics event, then callRv.
    void AfterReplay(const std::string& event);

private:
    Feedback feedback_;
};
