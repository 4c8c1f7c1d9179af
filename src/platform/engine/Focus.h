#pragma once
#include <optional>
#include <vector>

#include "platform/engine/Transform.h"

class GameObject;

// Play without a pointer: the arrow keys (a controller's pad or stick) move a focus ring
// between what a tap could press on the screen (buttons, the boards' bubbles), Tab steps
// through them in reading order, Return or Space (a controller's A) presses the one in focus
// as a tap on its middle would. The ring shows from the first such key and hides again at the
// next pointer press. Only what a tap at its middle would reach can take focus, so a panel
// over the screen keeps the focus on itself.
class Focus {
public:
    struct Target {
        GameObject* object = nullptr;  // the object that takes the tap
        Rect rect;                     // canvas units, origin bottom left
    };

    // One frame of keys (after the pointer's events).
    static void Process();
    // The ring to draw this frame, when keys are in use.
    static std::optional<Rect> ring();
    static GameObject* current();
    // While held (the runner's lanes), the arrow keys belong to the game, not to the ring.
    static void HoldArrows(bool held);
    static void Reset();
    // What could take focus now, in reading order (top row first, then left to right).
    static std::vector<Target> Candidates();
};
