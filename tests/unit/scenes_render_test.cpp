#include <set>

#include "app/SceneDump.h"
#include "desktop_fixture.h"
#include "platform/engine/ScrollRect.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"

namespace {
// The part of a label's rectangle that its masks let show (a scrolled text's label may be
// clipped away entirely).
Rect VisiblePart(Text* t) {
    Rect r = t->transform().canvasRect();
    for (Transform* a = t->transform().parent(); a; a = a->parent()) {
        auto* mask = a->gameObject()->GetComponent<RectMask2D>();
        if (!mask) continue;
        Rect m = a->canvasRect();
        const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
        const float x1 = std::min(r.x + r.width, m.x + m.width);
        const float y1 = std::min(r.y + r.height, m.y + m.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
}
}  // namespace

// Every scene of the game drawn offscreen: nothing blank, the labels drawn, the consent
// screen's agree button where its rectangle is.
class ScenesRenderTest : public DesktopFixture {
protected:
    void Load(const std::string& name) {
        SceneManager::LoadNow(name);
        Frames(3);
        Draw();
    }
    int DistinctColours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < height_; y += 7)
            for (int x = 0; x < width_; x += 7) seen.insert(pixels_[(size_t)y * width_ + x] >> 8);
        return (int)seen.size();
    }
};

TEST_F(ScenesRenderTest, EverySceneDrawsAPictureWithItsLabels) {
    RegisterAllScenes();
    Settings::isCCPA_GDPR(true);  // the menu stays the menu
    for (const std::string& name : SceneManager::SceneNames()) {
        SCOPED_TRACE(name);
        Load(name);
        if (SceneManager::GetActiveScene().name != name) continue;  // a pass-through scene
        EXPECT_GT(DistinctColours(), 40) << "the picture is nearly blank";
        for (Text* t : FindObjectsOfType<Text>()) {
            if (t->text().empty() || t->color().a < 0.5f) continue;
            Rect r = VisiblePart(t);
            // Tiny, clipped away, or under the banner.
            if (r.width < 20 || r.height < 20 || r.y > 900) continue;
            Rgba under = At(r.x + 2, r.y + 2);
            EXPECT_GT(CountNot(r, under, 1, 24), 0) << "label '" << t->text() << "' not drawn";
        }
    }
}

TEST_F(ScenesRenderTest, ConsentAgreeButtonIsDrawnWhereItsRectangleIs) {
    RegisterAllScenes();
    Load("CCPAScene");
    GameObject* agree = FindTarget("@CCPA.OnAgreeButtonClick");
    ASSERT_NE(agree, nullptr);
    Rect r = agree->transform().canvasRect();
    // The green of the agree button left of its label, and the panel just outside it.
    Rgba inside = At(r.x + 16, r.center().y);
    Rgba outside = At(r.x - 12, r.center().y);
    EXPECT_GT(inside.g, inside.r + 40) << inside;
    EXPECT_GT(inside.g, inside.b + 20) << inside;
    EXPECT_FALSE(inside.Near(outside, 30)) << inside << " vs " << outside;
}
