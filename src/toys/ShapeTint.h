#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class MeshRenderer;
class SpriteRenderer;

// Carries a colour pop shape's tint (the "_Color" of the renderer on the shape's own object)
// over to the rest of the shape after every frame: the other pieces of its base and the
// button caps in the same colour, the hollows of pressed buttons a shade darker.
class ShapeTint : public Component {
public:
    std::vector<MeshRenderer*> parts;
    std::vector<SpriteRenderer*> hollows;
    // The colour-blind marks on the caps: each shows the mark of the swatch nearest the
    // shape's colour while colour-blind help is on, and nothing while it is off.
    std::vector<SpriteRenderer*> marks;
    // How much darker a hollow is than the shape (0..1).
    float hollowShade = 0.12f;

    void Awake() override;
    void LateUpdate() override;

    // The swatch whose colour is nearest `c`.
    static int NearestSwatch(Color c);

private:
    void Apply();
    bool showMarks_ = false;
    int markShown_ = -1;
};
