// Window events reaching the game through the desktop backend (offscreen, events pushed into
// SDL's queue as the window system would).
#include <SDL.h>

#include "desktop_fixture.h"
#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/DesktopEvents.h"
#include "platform/engine/Input.h"
#include "platform/services/Application.h"

namespace {
// Records each pause call in order, so a test can check repeats as well as the last state.
class PauseProbe : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

void Push(SDL_Event e) {
    // SDL copies the event into its queue, so the local may go away. The result is 1 when queued,
    // 0 when filtered out and negative on an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
void Mouse(Uint32 type, glm::vec2 w) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share memory in the SDL event, so only the part that fits the type
    // may be filled. The casts cut positions to whole pixels, as SDL's mouse events carry
    // integers.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = (int)w.x;
        e.motion.y = (int)w.y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = (int)w.x;
        e.button.y = (int)w.y;
    }
    Push(e);
}
void Finger(Uint32 type, SDL_FingerID id, glm::vec2 normalized) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels.
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    Push(e);
}
void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    Push(e);
}
void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
}
}  // namespace

class DesktopInputTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // Drops whatever is already queued, for example by opening the backend, so a test sees
        // only the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // From here on the engine pulls the queued events in as part of its frames; without the
        // hook, pushed events would just wait.
        Engine::SetInputHook(DesktopBackend::PumpEvents);
        Application::ResetQuit();
    }
    void TearDown() override {
        // The quit request is shared by the process and would otherwise carry over into the next
        // test.
        Application::ResetQuit();
        DesktopFixture::TearDown();
    }
    // A full-screen canvas with a button in the middle that counts clicks.
    void BuildButton() {
        Build([&] {
            GameObject* canvas = MakeCanvas();
            // The centre is (270, 480), the middle of the 540 by 960 canvas and so also the middle
            // of the window.
            Image* img = MakeImage(canvas, "Button", {170, 430, 200, 100}, Colors::white);
            Button* b = img->gameObject()->AddComponent<Button>();
            b->onClick.AddListener([this] { ++clicks_; });
            button_ = b;
        });
    }
    glm::vec2 WindowOf(glm::vec2 canvas) const { return box_.ToWindow(canvas); }
    int clicks_ = 0;
    Button* button_ = nullptr;
};

TEST_F(DesktopInputTest, AQuickClickPressesInOneFrameAndReleasesInTheNext) {
    BuildButton();
    glm::vec2 at = WindowOf({270, 480});
    Mouse(SDL_MOUSEMOTION, at);
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    // Press and release are both queued before the first frame. If one frame took both, the game
    // would never see the button held, so the release has to wait for the next frame.
    Mouse(SDL_MOUSEBUTTONUP, at);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(button_->pressed());
    EXPECT_EQ(clicks_, 0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(button_->pressed());
    // Extra frames show that the one release does not count as a second click.
    Frames(2);
    EXPECT_EQ(clicks_, 1);

    // Pressing, dragging off the button and letting go there is no click.
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    // y = 800 lies well above the button, which ends at y = 530, while the mouse button is still
    // down.
    Mouse(SDL_MOUSEMOTION, WindowOf({270, 800}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().y, 800, 1.0f);
    Mouse(SDL_MOUSEBUTTONUP, WindowOf({270, 800}));
    Frames(2);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(DesktopInputTest, MousePositionsMapToCanvasUnitsThroughTheLetterbox) {
    // The scale is 540 / 960 = 0.5625, so the picture is 303.75 pixels wide and starts at (960 -
    // 303.75) / 2 = 328.125. Canvas point (10, 20) is at window (333.75, 528.75). Cut to (333,
    // 528), it maps back to about (8.7, 21.3), which is why the tolerance below is 2 units. The
    // picture ends at 631.875, so x = 100 and x = 900 are on the bars.
    Open(960, 540);  // landscape: bars left and right
    BuildButton();
    struct Case {
        glm::vec2 window;
        bool present;
        glm::vec2 canvas;
    } cases[] = {
        {{480, 270}, true, {270, 480}},
        {{328.125f + 10 * 0.5625f, 540 - 20 * 0.5625f}, true, {10, 20}},
        {{100, 270}, false, {}},
        {{900, 100}, false, {}},
    };
    for (const Case& c : cases) {
        Mouse(SDL_MOUSEMOTION, c.window);
        Frames(1);
        // On a bar there is no pointer at all, rather than one moved to the nearest edge, so the
        // position is checked only when it is present.
        EXPECT_EQ(Input::pointerPresent(), c.present) << c.window.x;
        if (c.present) {
            // Mouse coordinates are whole pixels: within a pixel's worth of canvas units.
            EXPECT_NEAR(Input::mousePosition().x, c.canvas.x, 2.0f);
            EXPECT_NEAR(Input::mousePosition().y, c.canvas.y, 2.0f);
        }
    }
    // A click on the bar reaches nothing.
    Mouse(SDL_MOUSEBUTTONDOWN, {100, 270});
    Mouse(SDL_MOUSEBUTTONUP, {100, 270});
    // Enough frames for the press and the delayed release both to be handled, so a click that got
    // through would be counted by now.
    Frames(3);
    EXPECT_EQ(clicks_, 0);
    // The middle of the window is the button.
    Mouse(SDL_MOUSEBUTTONDOWN, {480, 270});
    Mouse(SDL_MOUSEBUTTONUP, {480, 270});
    Frames(2);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(DesktopInputTest, TheFirstFingerActsAsThePointer) {
    BuildButton();
    glm::vec2 n{0.5f, 0.5f};  // the window's middle
    Finger(SDL_FINGERDOWN, 7, n);
    Finger(SDL_FINGERDOWN, 8, {0.1f, 0.1f});  // a second finger is ignored
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The second finger went down later, near a corner, and must not have moved the pointer.
    EXPECT_NEAR(Input::mousePosition().x, 270, 1.0f);
    // Lifting the ignored finger must not release the pointer, which is still held by finger 7.
    Finger(SDL_FINGERUP, 8, {0.1f, 0.1f});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Finger(SDL_FINGERUP, 7, n);
    // The release of the first finger completes the click in the middle of the button.
    Frames(2);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(DesktopInputTest, KeysQuitAndFocusReachTheGame) {
    PauseProbe* probe;
    Build([&] { probe = GameObject::Create("Probe")->AddComponent<PauseProbe>(); });
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already in focus: nothing
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing focus twice must pause the game only once.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    // Four focus events give two calls: one pause, then one resume.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    EXPECT_FALSE(Application::quitRequested());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
    // The request stays set until it is cleared, so without this the check after SDL_QUIT would
    // pass on the earlier close event.
    Application::ResetQuit();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());

    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_SPACE, KeyCode::Space},     {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_q, KeyCode::Q},
                 {SDLK_7, KeyCode::Alpha7},        {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_F5, KeyCode::None}};
    // Several SDL keys may share one game key: the back key acts as Escape and the keypad's Enter
    // as Return. A key the game has no use for, here F5, maps to None.
    for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.sdl;
}

TEST_F(DesktopInputTest, ClicksOnTheAdOverlayGoToTheOverlayNotTheGame) {
    // A game button right under the ad's close control.
    Rect close = AdOverlayView::CloseButton();
    // The button reaches 20 units past the close control on each side, so a click there would hit
    // it if the overlay let it through.
    Build([&] {
        GameObject* canvas = MakeCanvas();
        Image* img = MakeImage(canvas, "Under",
                               {close.x - 20, close.y - 20, close.width + 40, close.height + 40},
                               Colors::white);
        img->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks_; });
    });
    std::vector<bool> closed;
    AdOverlay::ShowFullScreen(AdOverlay::Kind::Interstitial, "mediation", 5.0f,
                              [&](bool watched) { closed.push_back(watched); });
    glm::vec2 x = WindowOf(close.center());
    // Always clicks the same point, the centre of the close control, whatever is on top. It runs
    // two frames because the press and the release are handled in separate ones.
    auto click = [&] {
        Mouse(SDL_MOUSEBUTTONDOWN, x);
        Mouse(SDL_MOUSEBUTTONUP, x);
        Frames(2);
    };
    // Before the close control shows, the click does nothing at all.
    ASSERT_FALSE(AdOverlay::fullScreen().closeable());
    click();
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(clicks_, 0);
    // Moves the overlay's own clock forward directly, so the test need not run 1.5 seconds of
    // frames.
    AdOverlay::Tick(1.5f);
    ASSERT_TRUE(AdOverlay::fullScreen().closeable());
    click();
    // Closing early calls back exactly once, with watched as false. The same click must not also
    // reach the button underneath, although the ad is gone once it is handled.
    EXPECT_EQ(closed, (std::vector<bool>{false}));
    EXPECT_EQ(clicks_, 0);
    // With the ad gone the game gets its clicks again.
    click();
    EXPECT_EQ(clicks_, 1);

    // The review card: "Not now" dismisses it; clicks elsewhere stay on the card.
    int dismissed = 0;
    AdOverlay::ShowReviewCard([&] { ++dismissed; });
    // The point clicked is on the card but outside its "Not now" button, so neither the game nor
    // the dismiss callback may react.
    click();
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(dismissed, 0);
    glm::vec2 notNow = WindowOf(AdOverlayView::NotNowButton().center());
    Mouse(SDL_MOUSEBUTTONDOWN, notNow);
    Mouse(SDL_MOUSEBUTTONUP, notNow);
    Frames(2);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(AdOverlay::reviewCard().visible);

    // The banner strip swallows its clicks; the game under it gets none.
    AdOverlay::ShowBanner("mediation", true);
    // The same point is covered by the banner strip, so no other position is needed here.
    click();
    EXPECT_EQ(clicks_, 1);
    AdOverlay::HideBanner();
    click();
    // Hiding the banner gives the spot back to the game at once: the count rises from 1 to 2.
    EXPECT_EQ(clicks_, 2);
}
