#pragma once
#include <vector>

#include "platform/engine/Component.h"

class MeshRenderer;
class SpriteRenderer;

// Carries a colour pop shape's tint (the "_Color" of the renderer on the shape's own object)
// over to the rest of the shape after every frame: the other pieces of its base and the
// button caps in the same colour, the hollows of pressed buttons a shade darker.
class ShapeTint : public Component {
public:
    std::vector<MeshRenderer*> parts;
    std::vector<SpriteRenderer*> hollows;
    // How much darker a hollow is than the shape (0..1).
    float hollowShade = 0.12f;

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};
