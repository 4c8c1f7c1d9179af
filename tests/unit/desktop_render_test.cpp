// The desktop renderer drawing offscreen: what lands where in the picture.
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "desktop_fixture.h"
#include "platform/desktop/AdOverlayView.h"
#include "platform/engine/ScrollRect.h"

namespace {
const Color kBackground = Colors::Hex(0x203040);
const Color kPanel = Colors::Hex(0xf0e6cc);
const Color kButton = Colors::Hex(0x3080e0);
const Rect kPanelRect{70, 490, 400, 300};
const Rect kButtonRect{150, 560, 240, 80};
const Rect kLabelRect{200, 580, 140, 40};
}  // namespace

class DesktopRenderTest : public DesktopFixture {
protected:
    // A camera with a box in the lower half, a canvas with a panel, and on it a button with a
    // label.
    void BuildScene() {
        Build([&] {
            MakeCamera(kBackground);
            MakeMesh(MeshKind::Box, {0, -3.5f, 0}, {2, 2, 2}, Colors::Hex(0xe04040));
            GameObject* canvas = MakeCanvas();
            Image* panel = MakeImage(canvas, "Panel", kPanelRect, kPanel);
            button_ = MakeImage(panel->gameObject(), "Play", kButtonRect, kButton)
                          ->gameObject()
                          ->AddComponent<Button>();
            label_ = MakeRect(button_->gameObject(), "Label", kLabelRect)->AddComponent<Text>();
            label_->text("Play");
            label_->fontSize(30);
            label_->bold(true);
        });
    }
    Button* button_ = nullptr;
    Text* label_ = nullptr;
};

TEST_F(DesktopRenderTest, DrawsTheWorldThenTheCanvasWhereTheirRectanglesAre) {
    BuildScene();
    Draw();
    // Background, panel and button colours where each one shows.
    EXPECT_TRUE(At(20, 900).Near(Of(kBackground))) << At(20, 900);
    EXPECT_TRUE(At(90, 770).Near(Of(kPanel))) << At(90, 770);
    EXPECT_TRUE(At(160, 570).Near(Of(kButton))) << At(160, 570);
    EXPECT_TRUE(At(380, 630).Near(Of(kButton))) << At(380, 630);
    // Just outside the button is the panel; just outside the panel the background.
    EXPECT_TRUE(At(145, 600).Near(Of(kPanel)));
    EXPECT_TRUE(At(270, 485).Near(Of(kBackground)));
    // The label draws inside its rectangle and nowhere else on the button.
    EXPECT_GT(CountNot(kLabelRect, Of(kButton)), 150);
    Rect left{kButtonRect.x, kButtonRect.y, kLabelRect.x - kButtonRect.x, kButtonRect.height};
    Rect right{kLabelRect.x + kLabelRect.width, kButtonRect.y,
               kButtonRect.x + kButtonRect.width - kLabelRect.x - kLabelRect.width,
               kButtonRect.height};
    EXPECT_EQ(CountNot(left, Of(kButton), 1), 0);
    EXPECT_EQ(CountNot(right, Of(kButton), 1), 0);
    // The box is drawn, lit (not flat background) and reddish.
    Rgba box = At(270, 190);
    EXPECT_FALSE(box.Near(Of(kBackground), 20)) << box;
    EXPECT_GT(box.r, box.g + 40) << box;
    // Nothing is blank: a picture of many colours.
    std::set<uint32_t> colours(pixels_.begin(), pixels_.end());
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(DesktopRenderTest, LongLabelsShrinkToStayInsideTheirBox) {
    Build([&] {
        GameObject* canvas = MakeCanvas();
        Image* panel = MakeImage(canvas, "Panel", {0, 0, 540, 960}, kPanel);
        Text* t = MakeRect(panel->gameObject(), "Label", {170, 400, 200, 60})->AddComponent<Text>();
        t->text("A very long sentence that would never fit in such a small box at this size");
        t->fontSize(48);
        t->color(Colors::black);
    });
    Draw();
    Rect r{170, 400, 200, 60};
    EXPECT_GT(CountNot(r, Of(kPanel)), 200);
    // Nothing outside the label's rectangle.
    EXPECT_EQ(CountNot({0, 0, 540, 399}, Of(kPanel)), 0);
    EXPECT_EQ(CountNot({0, 461, 540, 499}, Of(kPanel)), 0);
    EXPECT_EQ(CountNot({0, 400, 169, 60}, Of(kPanel)), 0);
    EXPECT_EQ(CountNot({371, 400, 169, 60}, Of(kPanel)), 0);
}

TEST_F(DesktopRenderTest, ButtonLooksFollowPressedAndInteractable) {
    BuildScene();
    Draw();
    Rgba normal = At(160, 570);
    Rgba corner = At(152, 562);
    ASSERT_TRUE(corner.Near(Of(kButton)));

    PointerEvent e;
    button_->OnPointerDown(e);
    ASSERT_TRUE(button_->pressed());
    Draw();
    // Pressed: darker and a little smaller (the corner now shows the panel).
    Rgba pressed = At(200, 600);
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b - 20) << pressed;
    EXPECT_TRUE(At(152, 562).Near(Of(kPanel))) << At(152, 562);
    button_->OnPointerUp(e);

    button_->interactable(false);
    Draw();
    // Not interactable: greyed, the blue gone.
    Rgba grey = At(160, 570);
    EXPECT_LT(std::abs(grey.b - grey.r), 40) << grey;
    EXPECT_FALSE(grey.Near(normal, 20));
}

TEST_F(DesktopRenderTest, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
    BuildScene();
    button_->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(CountNot(kButtonRect, Of(kPanel)), 0);
    button_->gameObject()->SetActive(true);
    button_->gameObject()->GetComponent<Image>()->enabled(false);
    label_->enabled(false);
    Draw();
    EXPECT_EQ(CountNot(kButtonRect, Of(kPanel)), 0);
    label_->enabled(true);
    Draw();
    EXPECT_GT(CountNot(kButtonRect, Of(kPanel)), 100);
}

TEST_F(DesktopRenderTest, CanvasesDrawBySortingOrderThenRootOrder) {
    Build([&] {
        GameObject* top = MakeCanvas("Top", 5);
        MakeImage(top, "Red", {100, 100, 200, 200}, Colors::Hex(0xff0000));
        GameObject* low = MakeCanvas("Low", 0);
        MakeImage(low, "Green", {100, 100, 200, 200}, Colors::Hex(0x00ff00));
        GameObject* later = MakeCanvas("Later", 0);
        MakeImage(later, "Blue", {250, 250, 200, 200}, Colors::Hex(0x0000ff));
    });
    Draw();
    EXPECT_TRUE(At(150, 150).Near(Of(Colors::Hex(0xff0000))));  // order 5 over order 0
    EXPECT_TRUE(At(275, 275).Near(Of(Colors::Hex(0xff0000))));
    // Among equal orders the later root is on top; children draw over their parents.
    EXPECT_TRUE(At(320, 320).Near(Of(Colors::Hex(0x0000ff))));
}

TEST_F(DesktopRenderTest, ImagesFillRotateAndDrawPictures) {
    const Color red = Colors::Hex(0xff0000);
    Image *horizontal, *vertical, *radial;
    Build([&] {
        MakeCamera(kBackground);
        GameObject* canvas = MakeCanvas();
        horizontal = MakeImage(canvas, "H", {20, 800, 200, 100}, red);
        vertical = MakeImage(canvas, "V", {300, 800, 200, 100}, red);
        radial = MakeImage(canvas, "R", {20, 600, 160, 160}, red);
        // A 200 x 40 bar turned a quarter turn stands upright.
        Image* bar = MakeImage(canvas, "Bar", {170, 460, 200, 40}, red);
        bar->transform().localEulerAngles({0, 0, 90});
        // A downloaded picture: 2 x 2 green pixels.
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "download";
        sprite->pixelWidth = sprite->pixelHeight = 2;
        sprite->pixels = std::make_shared<std::vector<unsigned char>>(std::vector<unsigned char>{
            0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
        MakeImage(canvas, "Picture", {300, 600, 100, 100}, Colors::white)->sprite(sprite);
    });
    for (Image* i : {horizontal, vertical, radial}) i->type(Image::Type::Filled);
    horizontal->fillAmount(0.5f);
    vertical->fillMethod(Image::FillMethod::Vertical);
    vertical->fillAmount(0.25f);
    radial->fillMethod(Image::FillMethod::Radial360);
    radial->fillAmount(0.25f);
    Draw();
    EXPECT_TRUE(At(60, 850).Near(Of(red)));
    EXPECT_TRUE(At(180, 850).Near(Of(kBackground)));
    EXPECT_TRUE(At(400, 810).Near(Of(red)));
    EXPECT_TRUE(At(400, 880).Near(Of(kBackground)));
    // A quarter from the top, clockwise: the top-right quadrant.
    EXPECT_TRUE(At(140, 720).Near(Of(red)));
    EXPECT_TRUE(At(60, 720).Near(Of(kBackground)));
    EXPECT_TRUE(At(140, 640).Near(Of(kBackground)));
    EXPECT_TRUE(At(270, 560).Near(Of(red))) << At(270, 560);
    EXPECT_TRUE(At(350, 480).Near(Of(kBackground))) << At(350, 480);
    EXPECT_TRUE(At(350, 650).Near(Of(Colors::Hex(0x00ff00)))) << At(350, 650);
}

TEST_F(DesktopRenderTest, ATurnedSpriteTurnsItsPaintWithIt) {
    // The prize wheel's sectors: what shows at the right of the still wheel shows at its top
    // after a quarter turn anticlockwise, and what was at the top shows at the left.
    Image* wheel;
    Build([&] {
        MakeCamera(kBackground);
        wheel =
            MakeImage(MakeCanvas(), "Wheel", {50, 250, 440, 440}, Colors::white, "wheel_turning");
        return wheel;
    });
    const glm::vec2 mid{270, 470};
    const float r = 100;
    Draw();
    Rgba right = At(mid.x + r, mid.y), top = At(mid.x, mid.y + r);
    ASSERT_FALSE(right.Near(top, 20)) << right << top;
    for (float turn : {90.0f, 450.0f, 810.0f, -270.0f}) {
        wheel->transform().localEulerAngles({0, 0, turn});
        Draw();
        EXPECT_TRUE(At(mid.x, mid.y + r).Near(right, 12)) << turn << At(mid.x, mid.y + r) << right;
        EXPECT_TRUE(At(mid.x - r, mid.y).Near(top, 12)) << turn << At(mid.x - r, mid.y) << top;
    }
}

TEST_F(DesktopRenderTest, GeneratedSpritesDrawAndUnknownNamesWarnOnce) {
    Image* button;
    Build([&] {
        MakeCamera(kBackground);
        GameObject* canvas = MakeCanvas();
        button = MakeImage(canvas, "Button", {120, 400, 300, 96}, Colors::white, "button");
        button->type(Image::Type::Sliced);
        MakeImage(canvas, "Typo", {200, 100, 100, 100}, Colors::white, "no_such_sprite");
    });
    Draw();
    // The glossy orange button fills its middle and leaves its rounded corners open.
    Rgba middle = At(270, 440);
    EXPECT_GT(middle.r, 200) << middle;
    EXPECT_GT(middle.r, middle.b + 100) << middle;
    EXPECT_TRUE(At(121, 495).Near(Of(kBackground), 12)) << At(121, 495);
    EXPECT_FALSE(At(200, 150).Near(Of(kBackground), 20));  // the missing-sprite look
    // A button that cannot be pressed loses its colour but keeps its shading.
    button->gameObject()->AddComponent<Button>()->interactable(false);
    Draw();
    Rgba off = At(270, 440);
    EXPECT_LT(std::abs(off.r - off.b), 12) << off;
    EXPECT_LT(std::abs(off.r - off.g), 12) << off;
    EXPECT_GT(off.r, 120) << off;
    log.Lines();
    Draw();
    Draw();
    EXPECT_EQ(log.Count("no_such_sprite"), 1);
}

TEST_F(DesktopRenderTest, NearerTrianglesCoverFartherOnesAndTheSkyIsAGradient) {
    auto sky = std::make_shared<Material>();
    sky->SetColor("_SkyTint", Colors::Hex(0xff0000));
    sky->SetColor("_GroundColor", Colors::Hex(0x0000ff));
    Build([&] {
        MakeCamera(kBackground);
        // The near box comes first in the hierarchy; depth order must still put it in front.
        MakeMesh(MeshKind::Sphere, {0, 0, -2}, {2, 2, 2}, Colors::Hex(0x20e020));
        MakeMesh(MeshKind::Box, {0, 0, 3}, {6, 6, 1}, Colors::Hex(0xe02020));
    });
    RenderSettings::skybox(sky);
    Draw();
    Rgba centre = At(270, 480);
    EXPECT_GT(centre.g, centre.r + 40) << centre;
    Rgba ring = At(270, 480 + 150);  // beside the sphere: the far box
    EXPECT_GT(ring.r, ring.g + 40) << ring;
    Rgba top = At(270, 955), bottom = At(270, 5);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 40);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 40);

    // Each mesh kind draws something lit in front of the camera.
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Disc, MeshKind::Sphere,
                          MeshKind::RoundedPad}) {
        Engine::Reset();
        RenderSettings::skybox(nullptr);
        Build([&] {
            Camera* cam = MakeCamera(kBackground);
            cam->transform().position({0, 3, -6});
            cam->transform().localEulerAngles({25, 0, 0});
            MakeMesh(kind, {0, 0, 0}, {3, 3, 3}, Colors::Hex(0xffd040));
        });
        Draw();
        int covered = CountNot({170, 330, 200, 300}, Of(kBackground));
        EXPECT_GT(covered, 3000) << (int)kind;
    }
}

TEST_F(DesktopRenderTest, SpriteRenderersAndParticleBurstsDraw) {
    ParticleSystem* burst;
    Build([&] {
        Camera* cam = MakeCamera(kBackground);
        cam->orthographic(true);
        GameObject* s = GameObject::Create("Coin");
        s->transform().position({-2, 2, 0});
        SpriteRenderer* sr = s->AddComponent<SpriteRenderer>();
        sr->sprite(GetSprite("coin"));
        sr->size({2, 2});
        GameObject* p = GameObject::Create("Burst");
        p->transform().position({0, -2, 0});
        burst = p->AddComponent<ParticleSystem>();
        burst->startColor(Colors::Hex(0xffffff));
        burst->duration(1.0f);
    });
    Draw();
    // Orthographic size 5: 96 canvas units per world unit; the coin is at (78, 672).
    Rgba coin = At(78, 672);
    EXPECT_GT(coin.r, 180) << coin;
    EXPECT_GT(coin.r, coin.b + 60) << coin;
    Rect burstArea{70, 90, 400, 400};
    EXPECT_EQ(CountNot(burstArea, Of(kBackground)), 0);
    burst->Play();
    Seconds(0.2f);
    Draw();
    EXPECT_GT(CountNot(burstArea, Of(kBackground)), 300);
    Seconds(1.0f);
    Draw();
    EXPECT_EQ(CountNot(burstArea, Of(kBackground)), 0);
}

TEST_F(DesktopRenderTest, OverlayShowsTheBannerTheSampleAdAndTheReviewCard) {
    Build([&] { MakeCamera(kBackground); });
    AdOverlay::ShowBanner("mediation", true);
    Draw();
    Rect strip = AdOverlayView::BannerStrip();
    EXPECT_GT(CountNot(strip, Of(kBackground)), (int)(strip.width * strip.height * 0.9f));
    EXPECT_EQ(CountNot({0, 0, 540, 890}, Of(kBackground)), 0);

    AdOverlay::ShowFullScreen(AdOverlay::Kind::Rewarded, "second", 5.0f, nullptr);
    Draw();
    EXPECT_GT(CountNot({0, 0, 540, 960}, Of(kBackground)), 540 * 960 * 9 / 10);
    AdOverlay::Close();

    AdOverlay::HideBanner();
    AdOverlay::ShowReviewCard(nullptr);
    Draw();
    Rgba card = At(270, 600);
    EXPECT_GT(card.r + card.g + card.b, 600) << card;  // the light card over a dimmed game
    Rgba dim = At(20, 20);
    EXPECT_LT(dim.r + dim.g + dim.b, Of(kBackground).r + Of(kBackground).g + Of(kBackground).b);
}

TEST_F(DesktopRenderTest, LetterboxBarsFrameTheCanvasInAWideWindow) {
    Open(960, 540);
    Build([&] {
        MakeCamera(kBackground);
        GameObject* canvas = MakeCanvas();
        MakeImage(canvas, "Full", {0, 0, 540, 960}, kPanel);
    });
    Draw();
    ASSERT_EQ(width_, 960);
    ASSERT_EQ(height_, 540);
    Rgba bar = Window(10, 270), otherBar = Window(950, 270);
    EXPECT_TRUE(bar.Near(otherBar));
    EXPECT_LT(bar.r + bar.g + bar.b, 150) << bar;  // dark bars
    EXPECT_TRUE(Window(480, 270).Near(Of(kPanel)));
    // The canvas is 303.75 pixels wide in the middle.
    EXPECT_TRUE(Window(330, 270).Near(Of(kPanel)));
    EXPECT_TRUE(Window(326, 270).Near(bar));
    EXPECT_TRUE(Window(634, 270).Near(bar));
    auto c = DesktopBackend::WindowToCanvas({480, 270});
    ASSERT_TRUE(c.has_value());
    EXPECT_NEAR(c->x, 270, 0.01f);
    EXPECT_NEAR(c->y, 480, 0.01f);
    EXPECT_FALSE(DesktopBackend::WindowToCanvas({100, 270}).has_value());
}

TEST_F(DesktopRenderTest, ScreenshotsAreWrittenAsPngOfTheOutputSize) {
    BuildScene();
    const std::string path = dataDir.path("desktop_shot.png");
    std::string error;
    ASSERT_TRUE(DesktopBackend::Screenshot(path, &error)) << error;
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, 540);
    EXPECT_EQ(img->h, 960);
    // The button's colour survives the round trip.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA8888, 0);
    ASSERT_NE(rgba, nullptr);
    glm::vec2 w = box_.ToWindow({160, 570});
    uint32_t v = ((uint32_t*)((uint8_t*)rgba->pixels + (int)w.y * rgba->pitch))[(int)w.x];
    EXPECT_TRUE((Rgba{(int)(v >> 24), (int)((v >> 16) & 255), (int)((v >> 8) & 255), 255})
                    .Near(Of(kButton)));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
    std::filesystem::remove(path);

    EXPECT_FALSE(DesktopBackend::Screenshot("/nonexistent-dir/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DesktopRenderTest, ChangingLabelsDoNotPileUpTextures) {
    Text* counter;
    Build([&] {
        GameObject* canvas = MakeCanvas();
        counter = MakeRect(canvas, "Counter", {100, 100, 300, 60})->AddComponent<Text>();
    });
    Engine::SetRenderHook(DesktopBackend::Render);
    for (int i = 0; i < 240; ++i) {
        counter->text(std::to_string(i));
        Frames(1);
    }
    EXPECT_LT(DesktopBackend::cachedTextures(), 150u);
}

// A mask clips what its children draw to its own rectangle, nested masks to the overlap of
// both, and the clip is gone again for what is drawn after the masked object.
TEST_F(DesktopRenderTest, MasksClipTheirChildrenToTheirRectangle) {
    const Color red = Colors::Hex(0xff0000), blue = Colors::Hex(0x0000ff);
    Build([&] {
        MakeCamera(kBackground);
        GameObject* canvas = MakeCanvas();
        GameObject* viewport = MakeRect(canvas, "Viewport", {100, 100, 200, 200});
        viewport->AddComponent<RectMask2D>();
        MakeImage(viewport, "Content", {50, 50, 400, 400}, red);
        GameObject* inner = MakeRect(viewport, "Inner", {250, 250, 200, 200});
        inner->AddComponent<RectMask2D>();
        MakeImage(inner, "Corner", {200, 200, 300, 300}, blue);
        MakeImage(canvas, "After", {400, 400, 100, 100}, red);
    });
    Draw();
    EXPECT_TRUE(At(150, 150).Near(Of(red)));
    EXPECT_TRUE(At(75, 75).Near(Of(kBackground))) << "drawn outside its mask";
    EXPECT_TRUE(At(350, 150).Near(Of(kBackground)));
    EXPECT_TRUE(At(275, 275).Near(Of(blue)));         // inside both masks
    EXPECT_TRUE(At(225, 225).Near(Of(red)));          // outside the inner one
    EXPECT_TRUE(At(320, 320).Near(Of(kBackground)));  // outside the outer one
    EXPECT_TRUE(At(450, 450).Near(Of(red)));          // drawn after the masked object
}

namespace {
// A picture of smooth colour running across and up it: any turn, mirror or misplaced copy
// shows, and filtering changes little.
SpritePtr GradientPicture(int side) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "gradient";
    sprite->pixelWidth = sprite->pixelHeight = side;
    std::vector<unsigned char> bytes;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int across = 255 * x / (side - 1), up = 255 * y / (side - 1);
            bytes.insert(bytes.end(), {(unsigned char)across, (unsigned char)up,
                                       (unsigned char)(255 - (across + up) / 2), 255});
        }
    sprite->pixels = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
    return sprite;
}
}  // namespace

TEST_F(DesktopRenderTest, TurnedPicturesMatchTheUprightPictureTurnedAtEveryAngle) {
    // Every whole degree, and the half degrees either side of each eighth of a turn (where the
    // corners line up on common rows and columns).
    std::vector<float> angles;
    for (int d = 0; d < 360; ++d) angles.push_back((float)d);
    for (int k = 0; k < 8; ++k) angles.insert(angles.end(), {k * 45 - 0.5f, k * 45 + 0.5f});
    struct Case {
        const char* what;
        SpritePtr sprite;
        Rect place;     // far enough apart that turned they never meet
        float allowed;  // share of the compared pixels that may differ (filtered edges)
        Image* image = nullptr;
    };
    Case cases[] = {{"a downloaded picture", GradientPicture(64), {170, 560, 200, 200}, 0.01f},
                    {"the prize wheel", GetSprite("wheel_turning"), {170, 160, 200, 200}, 0.04f}};
    Build([&] {
        MakeCamera(kBackground);
        GameObject* canvas = MakeCanvas();
        for (Case& c : cases) {
            c.image = MakeImage(canvas, c.what, c.place, Colors::white);
            c.image->sprite(c.sprite);
        }
    });
    Draw();
    const std::vector<uint32_t> upright = pixels_;
    // The upright picture's colour at a window point, filtered across its four pixels.
    // Whether the upright picture, filtered across its four pixels, has `got` at a window
    // point.
    auto near = [&](Rgba got, float x, float y) {
        const int x0 = (int)std::floor(x - 0.5f), y0 = (int)std::floor(y - 0.5f);
        const float fx = x - 0.5f - x0, fy = y - 0.5f - y0;
        float r = 0, g = 0, b = 0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const uint32_t v = upright[(size_t)(y0 + j) * width_ + (x0 + i)];
                const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                r += w * (float)(v >> 24);
                g += w * (float)((v >> 16) & 255);
                b += w * (float)((v >> 8) & 255);
            }
        const float dr = got.r - r, dg = got.g - g, db = got.b - b;
        return dr * dr + dg * dg + db * db <= 24.0f * 24.0f;
    };
    for (float angle : angles) {
        for (Case& c : cases) c.image->transform().localEulerAngles({0, 0, angle});
        Draw();
        // Anticlockwise on the screen, where window rows run down.
        const float a = glm::radians(angle), cs = std::cos(a), sn = std::sin(a);
        for (const Case& c : cases) {
            const glm::vec2 centre = box_.ToWindow(c.place.center());
            const float side = c.place.width * box_.scale;
            int compared = 0, differ = 0, outside = 0;
            const int reach = (int)std::ceil(side * 0.75f);
            for (int y = (int)centre.y - reach; y < (int)centre.y + reach; ++y)
                for (int x = (int)centre.x - reach; x < (int)centre.x + reach; ++x) {
                    const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
                    const float r = std::sqrt(dx * dx + dy * dy);
                    const Rgba got = Window(x, y);
                    if (r > side * 0.72f) {
                        // Past the corners of the turned picture lies only the background.
                        if (!got.Near(Of(kBackground))) ++outside;
                    } else if (r < side * 0.46f && (x + y) % 2 == 0) {
                        // Where the upright picture has this point, give or take a pixel
                        // (sampling places sharp edges a pixel either way); every other
                        // pixel, in a checkerboard.
                        const float fx = centre.x + dx * cs - dy * sn;
                        const float fy = centre.y + dx * sn + dy * cs;
                        bool found = near(got, fx, fy);
                        for (int k = 0; k < 9 && !found; ++k)
                            found = near(got, fx + (float)(k % 3 - 1), fy + (float)(k / 3 - 1));
                        ++compared;
                        if (!found) ++differ;
                    }
                }
            EXPECT_LE(differ, compared * c.allowed) << c.what << " at " << angle << " degrees";
            EXPECT_EQ(outside, 0) << c.what << " at " << angle << " degrees";
        }
    }
}
