#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class Button;
class Image;
class Text;

// Fades every image and label of its object and of everything below it together, one alpha
// step per frame, and can keep them glowing. The alpha is the component's own (it starts
// opaque), not read back from the targets. While it fades out, a button on the same object
// cannot be pressed.
class FadeEffectForSelfPlusChild : public Component {
public:
    bool isSIsAudtoFadeInFadeOut = false;
    float IncreseSpeed = 0.005f;
    bool continueGlowing = false;
    bool isCorotineRunning = false;
    float maxAlpha = 0.9f;
    bool hideOnClose = true;  // kept for authoring; this variant does not read it
    bool blendColor = false;
    Color colorToBlend{0, 1, 0, 1};
    Color textColorToBlend{0, 1, 0, 1};

    void ColorUp();
    void CheckForActive();
    void ColorDown();
    // Stops every fade and puts every target back to its own colour.
    void MakeColorDefult();
    Routine Toggle(bool isUp);
    Routine StartGlow();
    // true: the blend colours with the current alpha; false: every target's own colour.
    void ApplyColor(bool blend, float alpha);
    float currentAlpha() const { return _currentApha; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Rising() const;
    void Step(float by);

    Button* button = nullptr;
    std::vector<Image*> img;
    std::vector<Text*> texts;
    float _currentApha = 1.0f;
    RoutineId glowingCorotine = 0;
    std::vector<Color> imageInitialColors;
    std::vector<Color> textsInitialColors;
};
