#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class GameObject;

// Device vibration in short patterns, 0.2 s apart, only while the haptics setting is on.
// Ordinary presses use SelectionButton, rewards and successes SuccessButton, refusals
// FailureButton. Waking one sets the game to normal speed.
class Haptics : public Component {
public:
    virtual void SelectionButton();  // one vibration
    virtual void SuccessButton();    // five
    virtual void WarningButton();    // none
    virtual void FailureButton();    // three
    virtual void RigidButton();
    virtual void SoftButton();
    virtual void LightButton();
    virtual void MediumButton();
    virtual void HeavyButton();

    // The pattern of `count` vibrations; the presets start it on this component, so it ends
    // with the object.
    Routine Startvibrate(int count);

    void Awake() override;

    // The Haptics on `object`, added when it has none.
    static Haptics* On(GameObject* object);
};
