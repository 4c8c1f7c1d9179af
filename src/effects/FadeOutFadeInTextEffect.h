#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class Button;
class Text;

// Fades the label on its own object in and out, one alpha step per frame, up to 0.9, and
// can keep it glowing with a one-second hold at the top. While it fades out, a button on
// the same object cannot be pressed.
class FadeOutFadeInTextEffect : public Component {
public:
    bool isAudtoFadeInFadeOut = false;
    float IncreseSpeed = 0.005f;
    bool continueGlowing = false;
    bool isCorotineRunning = false;
    std::function<void()> CallOnColorDownComplete;

    // Starts a fade in, even beside one that already runs.
    void ColorUp();
    void ColorDown();
    Routine Toggle(bool isUp);
    Routine StartGlow();

    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kTopAlpha = 0.9f;
    void SetAlpha(float alpha);

    Button* button = nullptr;
    Text* text = nullptr;
    RoutineId glowingCorotine = 0;
    Color _textColor{1, 1, 1, 1};
};
