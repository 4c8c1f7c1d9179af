#include <sstream>

#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "desktop_fixture.h"
#include "platform/desktop/DesktopEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/sim/AdOverlay.h"

// The script's pointer by design position, and the dump's screen rectangles, checked against
// what the desktop's mouse and renderer do with the same scene.
namespace {
struct Clicks : Component {
    int clicks = 0, downs = 0, drags = 0;
    unsigned pointerEvents() const override { return kPointerClick | kPointerDown | kPointerDrag; }
    void OnPointerClick(PointerEvent&) override { ++clicks; }
    void OnPointerDown(PointerEvent&) override { ++downs; }
    void OnDrag(PointerEvent&) override { ++drags; }
};

class ScriptPointerTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        MakeCamera(Colors::Hex(0x203040));
        // A button at design (20, 40)-(220, 140), and a box in the middle of the world.
        GameObject* canvas = MakeCanvas();
        button_ = MakeImage(canvas, "Button", {20, 960 - 140, 200, 100}, Colors::Hex(0x40c060))
                      ->gameObject()
                      ->AddComponent<Clicks>();
        GameObject* box =
            MakeMesh(MeshKind::Box, {0, 0, 0}, {2, 2, 2}, Colors::Hex(0xd04030))->gameObject();
        box->AddComponent<Collider>()->size({1, 1, 1});
        box_ = box->AddComponent<Clicks>();
        Frames(1);
    }
    // Runs script lines; returns what failed ("" when all passed).
    std::string Play(const std::string& text) {
        std::string error;
        auto parsed = ScriptRunner::Parse(text, &error);
        if (!parsed) return error;
        std::ostringstream out, err;
        ScriptRunner runner({[this] { Frames(1); }, nullptr}, out, err);
        runner.Run(*parsed);
        return err.str();
    }
    Clicks* button_ = nullptr;
    Clicks* box_ = nullptr;
};

TEST_F(ScriptPointerTest, ClickAtADesignPointHitsTheUiAboveTheWorldAndTheWorldElsewhere) {
    struct Case {
        const char* line;
        int buttonClicks, boxClicks;
    } cases[] = {
        {"click 120 90", 1, 0},   // the button, in the top-left corner
        {"click 21 139", 1, 0},   // just inside its corners
        {"click 270 480", 0, 1},  // the box at the centre of the camera's view
        {"click 270 700", 0, 0},  // below the box
        {"click 500 900", 0, 0},  // nothing there
    };
    for (const Case& c : cases) {
        button_->clicks = box_->clicks = 0;
        EXPECT_EQ(Play(std::string(c.line) + "\n"), "") << c.line;
        EXPECT_EQ(button_->clicks, c.buttonClicks) << c.line;
        EXPECT_EQ(box_->clicks, c.boxClicks) << c.line;
    }
}

TEST_F(ScriptPointerTest, PressSlideAndReleaseByPosition) {
    EXPECT_EQ(Play("press 270 470\nslide 280 490\nslide 275 480\nrelease\n"), "");
    EXPECT_EQ(box_->downs, 1);
    EXPECT_EQ(box_->drags, 2);
    EXPECT_EQ(box_->clicks, 1);  // released over what was pressed
    EXPECT_EQ(Play("press 120 90\nslide 400 700\nrelease\n"), "");
    EXPECT_EQ(button_->downs, 1);
    EXPECT_EQ(button_->clicks, 0);  // slid off before letting go
    EXPECT_NE(Play("slide 120 90\n").find("the pointer is not held (press first)"),
              std::string::npos);
    // A named target off the screen is not pressed somewhere else.
    box_->transform().position({40, 0, 0});
    box_->downs = 0;
    std::string offScreen = Play("press Mesh\n");
    EXPECT_NE(offScreen.find("target 'Mesh' is not on the screen"), std::string::npos) << offScreen;
    EXPECT_EQ(box_->downs, 0);
    EXPECT_EQ(button_->downs, 1);
}

// A design point is where a 540 x 960 window's mouse would be; larger windows scale it.
TEST_F(ScriptPointerTest, ADesignPointIsWhereTheDesktopMouseLandsInAnyWindow) {
    struct Case {
        int windowWidth, windowHeight;
        glm::vec2 mouse;
    } cases[] = {
        {540, 960, {120, 90}},
        {1080, 1920, {240, 180}},
        {1000, 960, {230 + 120, 90}},  // bars of 230 beside the canvas
    };
    for (const Case& c : cases) {
        PointerFeed feed;
        feed.Press(c.mouse, Letterbox::Fit(c.windowWidth, c.windowHeight));
        feed.Feed();
        Frames(1);
        glm::vec2 desktop = Input::mousePosition();
        feed.Release(c.mouse, Letterbox::Fit(c.windowWidth, c.windowHeight));
        feed.Feed();
        Frames(1);
        ASSERT_EQ(Play("press 120 90\nrelease\n"), "");
        EXPECT_FLOAT_EQ(Input::mousePosition().x, desktop.x) << c.windowWidth;
        EXPECT_FLOAT_EQ(Input::mousePosition().y, desktop.y) << c.windowWidth;
    }
    EXPECT_EQ(button_->clicks, 6);
}

// The bounds of the pixels that differ from `background`, in window (= design) pixels.
struct PixelBounds {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

TEST_F(ScriptPointerTest, DumpRectanglesAreWhereThingsAreDrawn) {
    button_->gameObject()->SetActive(false);
    GameObject* sprite = GameObject::Create("Card");
    sprite->transform().position({-1.6f, 2.4f, 0});
    sprite->AddComponent<SpriteRenderer>()->size({1.5f, 1.0f});
    Frames(1);
    Draw();
    Rgba background = Window(2, 2);
    auto drawn = [&](const DesignRect& r) {
        PixelBounds b;
        for (int y = std::max(0, (int)r.y - 20); y < std::min(height_, (int)(r.y + r.height) + 20);
             ++y)
            for (int x = std::max(0, (int)r.x - 20);
                 x < std::min(width_, (int)(r.x + r.width) + 20); ++x)
                if (!Window(x, y).Near(background, 12)) {
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
                }
        return b;
    };
    for (GameObject* o : {box_->gameObject(), sprite}) {
        auto r = ScreenRectOf(o);
        ASSERT_TRUE(r) << o->name();
        EXPECT_GT(r->width, 30) << o->name();
        PixelBounds b = drawn(*r);
        EXPECT_NEAR(b.x0, r->x, 2) << o->name();
        EXPECT_NEAR(b.y0, r->y, 2) << o->name();
        EXPECT_NEAR(b.x1, r->x + r->width, 2) << o->name();
        EXPECT_NEAR(b.y1, r->y + r->height, 2) << o->name();
    }
    // A UI element: its rectangle turned to design coordinates; hidden, it has none.
    EXPECT_FALSE(ScreenRectOf(button_->gameObject()));
    button_->gameObject()->SetActive(true);
    auto ui = ScreenRectOf(button_->gameObject());
    ASSERT_TRUE(ui);
    EXPECT_FLOAT_EQ(ui->x, 20);
    EXPECT_FLOAT_EQ(ui->y, 40);
    EXPECT_FLOAT_EQ(ui->width, 200);
    EXPECT_FLOAT_EQ(ui->height, 100);
    // Nothing drawn, no rectangle; behind the camera, none either.
    EXPECT_FALSE(ScreenRectOf(GameObject::Create("Empty")));
    box_->transform().position({0, 0, -20});
    EXPECT_FALSE(ScreenRectOf(box_->gameObject()));
}

TEST_F(ScriptPointerTest, TheDumpCarriesTheRectangles) {
    nlohmann::json dump = DumpScene();
    bool sawButton = false, sawMesh = false, sawCamera = false;
    for (const auto& o : dump["objects"]) {
        std::string path = o["path"];
        if (path == "Canvas/Button") {
            sawButton = true;
            EXPECT_EQ(o["rect"],
                      (nlohmann::json{{"x", 20}, {"y", 40}, {"width", 200}, {"height", 100}}));
        } else if (path == "Mesh") {
            sawMesh = true;
            ASSERT_TRUE(o.contains("rect"));
            double cx = o["rect"]["x"].get<double>() + o["rect"]["width"].get<double>() / 2;
            double cy = o["rect"]["y"].get<double>() + o["rect"]["height"].get<double>() / 2;
            EXPECT_NEAR(cx, 270, 1);
            EXPECT_NEAR(cy, 480, 1);
        } else if (path == "Main Camera") {
            sawCamera = true;
            EXPECT_FALSE(o.contains("rect"));
        }
    }
    EXPECT_TRUE(sawButton && sawMesh && sawCamera) << dump.dump(1);
}
// The ad overlay takes what lands on it, as it takes the mouse: the close control closes the
// ad once it may be closed, the banner keeps its strip, and the game under a full-screen ad
// gets nothing. The dump says where the controls are.
TEST_F(ScriptPointerTest, TheAdOverlayTakesPressesAsFromTheMouse) {
    auto overlayRect = [](const std::string& name) -> nlohmann::json {
        nlohmann::json dump = DumpScene();
        for (const auto& o : dump["overlay"])
            if (o["name"] == name) return o["rect"];
        return nullptr;
    };
    auto middle = [](const nlohmann::json& r) {
        return std::to_string(r["x"].get<float>() + r["width"].get<float>() / 2) + " " +
               std::to_string(r["y"].get<float>() + r["height"].get<float>() / 2);
    };
    AdOverlay::ShowFullScreen(AdOverlay::Kind::Interstitial, "mediation", 5.0f, nullptr);
    EXPECT_TRUE(overlayRect("close").is_null());  // not closeable yet
    EXPECT_EQ(Play("click 120 90\nwait 1.1\n"), "");
    EXPECT_EQ(button_->clicks, 0);
    nlohmann::json close = overlayRect("close");
    ASSERT_FALSE(close.is_null());
    EXPECT_EQ(Play("click " + middle(close) + "\n"), "");
    EXPECT_EQ(AdOverlay::fullScreen().kind, AdOverlay::Kind::None);
    EXPECT_TRUE(overlayRect("fullScreen").is_null());
    EXPECT_EQ(Play("click 120 90\n"), "");
    EXPECT_EQ(button_->clicks, 1);

    // A banner across the top keeps the button's corner from the game.
    AdOverlay::ShowBanner("mediation", true);
    nlohmann::json banner = overlayRect("banner");
    ASSERT_FALSE(banner.is_null());
    EXPECT_EQ(banner["y"], 0);
    EXPECT_EQ(Play("click 30 30\nclick 120 130\n"), "");
    EXPECT_EQ(button_->clicks, 2);  // only the press below the strip
}
}  // namespace
