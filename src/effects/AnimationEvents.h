#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// A relay through which an animation clip fires authored events at its moments.
class AnimationEvents : public Component {
public:
    std::vector<::Event<>> Event;

    // Calls every listener of entry i; an index out of range is an error line and nothing else.
    void Send_Event(int i);
};
