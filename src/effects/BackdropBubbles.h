#pragma once
#include <vector>

#include "platform/engine/Component.h"

class Image;

// The soft bubbles floating on a screen's background keep out from behind its buttons and
// texts: a bubble that would peek out from under a control, or sit behind a hint or a title,
// is not drawn while it would. Checked after every layout, so a control that moves or shows
// later is cleared too.
class BackdropBubbles : public Component {
public:
    std::vector<Image*> bubbles;
    // Space kept between a bubble and a control, in design pixels.
    float margin = 6.0f;

    void LateUpdate() override;
};
