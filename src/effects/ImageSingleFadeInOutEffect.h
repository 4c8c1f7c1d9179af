#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Image;

// Makes one UI image pulse: its alpha climbs from 0 to about 0.9 and falls back to about 0,
// one step a frame, once or over and over. Only the alpha changes; the sprite and the red,
// green and blue of the colour stay. Used on the side-bar badges and the inbox button.
//
// With the default speed a cycle is 91 frames in and 91 out. The routine keeps its own
// colour between frames, so two routines on one component run side by side.
class ImageSingleFadeInOutEffect : public Component {
public:
    float speed = 0.01f;
    // The image that pulses; when none is set, the image on this object once enabled.
    Image* image = nullptr;
    // Start a pulse each time the component is enabled.
    bool isOnEnable = false;
    // Read before every cycle: while true another cycle follows.
    bool isInfinitePlay = false;
    // The active state this object is given when a pulse routine ends.
    bool ObjetVisiBlityOnEnd = true;

    // Sets the repeat flag and starts one more routine; running ones go on.
    void Play_Effect(bool isInfinite);
    // Lets the running cycle finish its fade in and out, then the routine ends.
    void Stop_Effect();
    // A new pulse routine for the caller to start on this component.
    Routine PlayEffect();

    void OnEnable() override;
};
