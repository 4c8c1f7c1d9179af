// The notification toast in the window: drawn with its emoji in colour, and a click on it
// opens the notification instead of reaching the game.
#include <SDL.h>

#include <algorithm>

#include "desktop_fixture.h"
#include "platform/desktop/NotificationToastView.h"
#include "platform/engine/Input.h"
#include "platform/sim/NotificationStore.h"
#include "platform/sim/NotificationToast.h"

// Each test gets its own in-memory store, with the toast attached to it and taps on its
// notifications collected in tapped_.
class DesktopToastTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The SDL event queue is shared by the whole process, so events left by an earlier test
        // would otherwise be pumped into this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Engine::SetInputHook(DesktopBackend::PumpEvents);
        std::string error;
        auto store = NotificationStore::Open(":memory:", &error);
        ASSERT_TRUE(store) << error;
        // Install takes the store over below, so this plain pointer is kept for the tests. It must
        // not be used after TearDown.
        store_ = store.get();
        NotificationToast::Attach(store_);
        LocalNotifications::Install(std::move(store));
        store_->onNotificationTapped = [this](const LocalNotification& n) {
            tapped_.push_back(n.intentData);
        };
    }
    void TearDown() override {
        // The toast lets go of the store before Install(nullptr) replaces it, so it never holds a
        // pointer to a store that is gone.
        NotificationToast::Attach(nullptr);
        LocalNotifications::Install(nullptr);
        DesktopFixture::TearDown();
    }
    void ShowToast() {
        LocalNotification n;
        n.id = 9;
        n.title = "PopStack";
        n.text = "\xF0\x9F\x8E\x81 Get exciting prizes\nSpin Now";
        n.intentData = "SpinReward_30m";
        n.fireTime = *clock().NowLocal();
        store_->SendNotification(n, "channel_id");
        NotificationToast::Tick(1.0f);  // past its slide-in
    }
    static void Mouse(Uint32 type, glm::vec2 w) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = (int)w.x;
        e.button.y = (int)w.y;
        SDL_PushEvent(&e);
    }
    NotificationStore* store_ = nullptr;
    std::vector<std::string> tapped_;
};

TEST_F(DesktopToastTest, AClickOnTheToastOpensTheNotification) {
    ShowToast();
    ASSERT_TRUE(NotificationToast::current());
    glm::vec2 at = box_.ToWindow(NotificationToastView::Card().center());
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
    Frames(2);
    EXPECT_EQ(tapped_, std::vector<std::string>{"SpinReward_30m"});
    EXPECT_FALSE(NotificationToast::current());
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(DesktopToastTest, TheEmojiIsDrawnInColourNotAsABox) {
    ShowToast();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(DesktopBackend::ReadPixels(px, w, h));
    // Where the emoji goes, the gift's red and yellow show: several strongly coloured pixels.
    Rect card = NotificationToastView::Card();
    // The card's y grows upwards and the window's downwards: card.y + 82 is the top edge and
    // becomes the smaller window y. The loop needs a above b, or it would visit no pixel.
    glm::vec2 a = box_.ToWindow({card.x + 20, card.y + 82});
    glm::vec2 b = box_.ToWindow({card.x + 84, card.y + 18});
    int vivid = 0;
    for (int y = (int)a.y; y < (int)b.y; ++y)
        for (int x = (int)a.x; x < (int)b.x; ++x) {
            uint32_t p = px[(size_t)y * w + x];
            // Red is in the top byte and alpha in the lowest, which is not read.
            int r = (p >> 24) & 255, g = (p >> 16) & 255, bl = (p >> 8) & 255;
            // Grey, white and black have channels close together, so their spread is near 0; a red
            // such as (220, 40, 50) has 180 and counts.
            if (std::max({r, g, bl}) - std::min({r, g, bl}) > 120) ++vivid;
        }
    EXPECT_GT(vivid, 50);
}
