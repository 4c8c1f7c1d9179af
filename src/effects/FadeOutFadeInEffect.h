#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class Button;
class Image;

// Fades the image on its own object in and out, one alpha step per frame, and can keep it
// glowing (fading up and down without end). While it fades out, a button on the same object
// cannot be pressed; it can again once a fade in completes. A fade in ends once the alpha
// passes maxAlpha, or reaches full opacity when maxAlpha is 1 or more.
class FadeOutFadeInEffect : public Component {
public:
    bool isSIsAudtoFadeInFadeOut = false;  // fade in when enabled, restore when disabled
    float IncreseSpeed = 0.005f;           // alpha change per frame
    bool continueGlowing = false;          // glow after a fade in
    bool isCorotineRunning = false;        // a fade routine runs; blocks ColorUp
    float maxAlpha = 0.9f;
    bool hideOnClose = true;  // with the automatic option, restore with alpha 0
    bool blendColor = false;  // fade with colorToBlend instead of the image's own colour
    Color colorToBlend{0, 1, 0, 1};
    bool isAutoFadeOut = false;  // fade out as soon as a fade in completes
    std::function<void()> CallOnColorDownComplete;
    std::function<void()> CallOnColorUpComplete;

    void ColorUp();
    void CheckForActive();
    void ColorDown();
    Routine Toggle(bool isUp);
    Routine StartGlow();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Rising(float alpha) const;
    void SetAlpha(float alpha);
    void Restore();

    Button* button = nullptr;
    Image* img = nullptr;
    RoutineId glowingCorotine = 0;
    Color imageInitialColor{1, 1, 1, 1};
};
