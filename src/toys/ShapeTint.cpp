#include "toys/ShapeTint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"

void ShapeTint::Awake() {
    Apply();
}

void ShapeTint::LateUpdate() {
    Apply();
}

void ShapeTint::Apply() {
    auto* own = gameObject()->GetComponent<MeshRenderer>();
    if (!own) return;
    const Color c = own->material().GetColor("_Color");
    const Color dark{glm::vec3(c) * (1.0f - hollowShade), c.a};
    for (MeshRenderer* part : parts) part->material().SetColor("_Color", c);
    for (SpriteRenderer* hollow : hollows) hollow->color(dark);
}
