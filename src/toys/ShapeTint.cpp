/*
 * Copies the tint of the shape's own material to its other pieces each frame, so whoever recolours
 * the shape need not know about them. With colour-blind help on, it also picks the mark of the
 * nearest palette swatch.
 */
#include "toys/ShapeTint.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/style/Palette.h"
#include "state/Settings.h"

void ShapeTint::Awake() {
    // Read once here, so a later change of the setting does not reach this object.
    showMarks_ = Settings::isColourBlindHelp();
    for (SpriteRenderer* mark : marks) mark->gameObject()->SetActive(showMarks_);
    Apply();
}

void ShapeTint::LateUpdate() {
    Apply();
}

void ShapeTint::Apply() {
    auto* own = gameObject()->GetComponent<MeshRenderer>();
    if (!own) return;
    const Color c = own->material().GetColor("_Color");
    // Alpha is kept; at a hollowShade of 0.12 a channel of 0.5 becomes 0.44.
    const Color dark{glm::vec3(c) * (1.0f - hollowShade), c.a};
    for (MeshRenderer* part : parts) part->material().SetColor("_Color", c);
    for (SpriteRenderer* hollow : hollows) hollow->color(dark);
    if (!showMarks_) return;
    const int swatch = NearestSwatch(c);
    // Skips the sprite lookup while the swatch is unchanged. markShown_ starts at -1, so even
    // swatch 0 is set the first time.
    if (swatch == markShown_) return;
    markShown_ = swatch;
    const SpritePtr sprite = GetSprite("mark_" + std::to_string(swatch));
    for (SpriteRenderer* mark : marks) mark->sprite(sprite);
}

int ShapeTint::NearestSwatch(Color c) {
    int best = 0;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < Palette::kSwatchCount; ++i) {
        const Palette::Rgba s = Palette::kSwatches[i];
        const glm::vec3 d = glm::vec3(c) - glm::vec3(s.r, s.g, s.b) / 255.0f;
        const float distance = glm::dot(d, d);
        // Squared distances rank the same as real ones, and on a tie the lower index wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}
