/*
 * Checks an index against the event list before invoking the entry there.
 */
#include "effects/AnimationEvents.h"

#include "platform/services/Log.h"

void AnimationEvents::Send_Event(int i) {
    if (i < 0 || i >= static_cast<int>(Event.size())) {
        Debug::LogError("animation sent wrong index");
        return;
    }
    Event[i].Invoke();
}
