#pragma once
#include <vector>

#include "platform/engine/Component.h"

class GameObject;

// The colour-blind help's marks (the symbols on a colour pop board's swatches, the rims and
// cracks that tell the runner's good pancakes from the bad): shown each time this object is
// shown while the help is on, hidden while it is off. The switch lives on the settings
// screen, so a board reads it as it opens.
class ColourMarks : public Component {
public:
    std::vector<GameObject*> marks;

    void OnEnable() override;
};
