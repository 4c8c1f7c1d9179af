// The layout rules of every screen: every control lies on the screen, nothing pressable lies
// under another, the connectivity notice covers no control or label, and every label's text
// fits its box at the pixel sizes of the windows the game is played in, measured with the
// fonts the renderer draws with.
#include <functional>
#include <sstream>

#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/UI.h"
#include "platform/sim/AdOverlay.h"
#include "scenes/Common.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

namespace {

// The banner's strip: none, along the top or along the bottom of the screen.
struct Strip {
    const char* name;
    float top, bottom;
};
constexpr Strip kStrips[] = {
    {"no banner", 0, 0},
    {"a banner on top", AdOverlay::kBannerStrip, 0},
    {"a banner below", 0, AdOverlay::kBannerStrip},
};

bool Inside(Rect inner, Rect outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Apart(Rect a, Rect b) {
    return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
           a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
}

std::string Path(const GameObject* o) {
    std::string p = o->name();
    for (const Transform* t = o->transform().parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

const GameObject* RootOf(const GameObject* o) {
    const Transform* t = &o->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// The part of a rectangle that the masks above it let show.
Rect Visible(const GameObject* o) {
    Rect r = o->transform().canvasRect();
    for (const Transform* a = o->transform().parent(); a; a = a->parent()) {
        if (!a->gameObject()->GetComponent<RectMask2D>()) continue;
        Rect m = a->canvasRect();
        const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
        const float x1 = std::min(r.x + r.width, m.x + m.width);
        const float y1 = std::min(r.y + r.height, m.y + m.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b->transform().parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// A screen as the player meets it: a scene, and for the panels over the hub the button that
// opens them.
struct Screen {
    std::string scene;
    std::string open;  // a path to click (or, without a button, to show) once the scene is up
};

std::vector<Screen> EveryScreen() {
    std::vector<Screen> out;
    for (const std::string& name : SceneManager::SceneNames()) out.push_back({name, ""});
    out.push_back({"MainMenu", "Canvas/SideBar/daily7DayRewardButton"});
    out.push_back({"MainMenu", "Canvas/SideBar/chestGameButton"});
    out.push_back({"MainMenu", "Canvas/InboxButton"});
    out.push_back({"LevelSelection", "Canvas/Tabs/Levels"});
    out.push_back({"LevelSelection", "Canvas/Tabs/Toys"});
    out.push_back({"Game", "Canvas/Pause"});
    out.push_back({"Game", "Canvas/CompletePanel"});  // no button: shown as the finish shows it
    return out;
}

std::string Name(const Screen& s) {
    return s.open.empty() ? s.scene : s.scene + " + " + s.open;
}

}  // namespace

class ScenesLayoutTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllScenes();
        Settings::isCCPA_GDPR(true);  // the menu stays the menu
        Common::AuthorConnectivity();
        // No banner of the ad network's own: each check sets the strip it lays out beside.
        AdOverlay::SetFill("mediation", false);
        AdOverlay::SetFill("second", false);
    }
    // Shows the screen; false when the scene passes on to another.
    bool Show(const Screen& s) {
        SceneManager::LoadNow(s.scene);
        Frames(60);  // cards grow in
        if (SceneManager::GetActiveScene().name != s.scene) return false;
        if (!s.open.empty()) {
            GameObject* o = FindPath(s.open);
            if (!o) return false;
            if (auto* b = o->GetComponent<Button>())
                b->Click();
            else
                o->SetActive(true);
            Frames(40);
        }
        return true;
    }
    static bool Shown(const Component* c) {
        return c->enabled() && c->gameObject()->activeInHierarchy();
    }
    // The screen's controls: active, enabled buttons, the notice's own canvas aside.
    static std::vector<Button*> Controls() {
        std::vector<Button*> out;
        for (Button* b : FindObjectsOfType<Button>())
            if (Shown(b)) out.push_back(b);
        return out;
    }
    static std::vector<Text*> Labels() {
        std::vector<Text*> out;
        for (Text* t : FindObjectsOfType<Text>())
            if (Shown(t) && !t->text().empty()) out.push_back(t);
        return out;
    }
    void TearDown() override {
        AdOverlay::Reset();
        Canvas::ScreenInsets(0, 0);
        EngineFixture::TearDown();
    }
    // The part of the screen left to the screens beside the banner's strip.
    static Rect Area() { return Canvas().safeRect(); }
    void ForEveryScreen(const std::function<void(const Screen&)>& check) {
        for (const Strip& strip : kStrips) {
            SCOPED_TRACE(strip.name);
            Canvas::ScreenInsets(strip.top, strip.bottom);
            for (const Screen& s : EveryScreen()) {
                SCOPED_TRACE(Name(s));
                if (!Show(s)) continue;
                // The ad manager may have taken a banner down while the scene opened. Screens keep
                // a strip only for a banner on top; with one below there is none up there.
                Canvas::ScreenInsets(strip.top, strip.bottom);
                if (strip.bottom > 0) Canvas::ReserveInsets(0, 0);
                Frames(60);
                // A screen that shows a banner keeps its strip even before one arrives.
                ASSERT_LE(Area().height, 960 - strip.top - strip.bottom);
                check(s);
            }
        }
    }
};

TEST_F(ScenesLayoutTest, EveryControlLiesOnTheScreenAndNoneUnderAnother) {
    ForEveryScreen([&](const Screen&) {
        std::vector<Button*> controls = Controls();
        for (Button* b : controls) {
            Rect r = b->transform().canvasRect();
            EXPECT_TRUE(Inside(r, Area())) << Path(b->gameObject()) << " runs off the screen";
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                GameObject* a = controls[i]->gameObject();
                GameObject* b = controls[j]->gameObject();
                // A panel's canvas blocks what lies under it; nested parts are one control.
                if (RootOf(a) != RootOf(b) || IsAncestor(a, b) || IsAncestor(b, a)) continue;
                EXPECT_TRUE(Apart(a->transform().canvasRect(), b->transform().canvasRect()))
                    << Path(a) << " overlaps " << Path(b);
            }
        }
    });
}

TEST_F(ScenesLayoutTest, CardsLieOnTheScreen) {
    ForEveryScreen([&](const Screen&) {
        for (Image* img : FindObjectsOfType<Image>()) {
            if (!Shown(img) || !img->sprite() || img->sprite()->name != "panel") continue;
            EXPECT_TRUE(Inside(img->transform().canvasRect(), Area()))
                << Path(img->gameObject()) << " runs off the screen";
        }
    });
}

TEST_F(ScenesLayoutTest, TheConnectivityNoticeCoversNoControlOrLabel) {
    GameObject* notice = FindPath("Connectivity/Notice");
    ASSERT_NE(notice, nullptr);
    ForEveryScreen([&](const Screen&) {
        Rect n = notice->transform().canvasRect();
        EXPECT_TRUE(Inside(n, Area()));
        for (Button* b : Controls()) {
            EXPECT_TRUE(Apart(n, b->transform().canvasRect()))
                << "the notice covers " << Path(b->gameObject());
        }
        for (Text* t : Labels()) {
            if (IsAncestor(notice, t->gameObject()) || t->color().a <= 0.05f) continue;
            Rect r = Visible(t->gameObject());
            if (r.width <= 0 || r.height <= 0) continue;
            EXPECT_TRUE(Apart(n, r))
                << "the notice covers '" << t->text() << "' (" << Path(t->gameObject()) << ")";
        }
    });
}

// Every label laid out as the renderer lays it out in a 540 x 960, a 1280 x 720 and a
// 720 x 1280 window (pixels per canvas unit 1, 0.75 and 4/3): it fits its box after
// shrinking, and every placed run, drawn whole, is no wider than the room laid out for it
// (the painted picture is cut there).
TEST_F(ScenesLayoutTest, EveryLabelFitsItsBoxAtEveryWindowSize) {
    TextRenderer fonts(nullptr);
    ASSERT_TRUE(fonts.Open());
    FontMetrics metrics = fonts.Metrics();
    const float scales[] = {1.0f, 0.75f, 720.0f / 540.0f};
    ForEveryScreen([&](const Screen&) {
        for (Text* t : Labels()) {
            Rect lr = t->transform().localRect();
            for (float s : scales) {
                TextLayoutRequest q;
                q.runs = t->richText() ? ParseRichText(t->text(), t->bold())
                                       : std::vector<TextRun>{TextRun{t->text(), t->bold(), {}, 0}};
                q.px = std::max(1, (int)std::lround(t->fontSize() * s));
                q.pxPerUnit = s;
                q.box = glm::vec2{lr.width, lr.height} * s;
                q.alignment = t->alignment();
                q.bestFit = t->bestFit();
                TextLayout l = LayoutText(q, metrics);
                std::ostringstream where;
                where << "'" << t->text() << "' (" << Path(t->gameObject()) << ") at " << s
                      << " px per unit, box " << q.box.x << "x" << q.box.y;
                EXPECT_TRUE(l.fits) << where.str() << " does not fit";
                for (const PlacedRun& r : l.runs) {
                    float drawn = metrics.width(r.text, r.bold, r.px);
                    EXPECT_LE(drawn, r.width + 1.0f) << where.str() << ": '" << r.text << "'";
                    EXPECT_LE(r.x + drawn, q.box.x + 1.0f)
                        << where.str() << ": '" << r.text << "' leaves the box";
                }
            }
        }
    });
}
