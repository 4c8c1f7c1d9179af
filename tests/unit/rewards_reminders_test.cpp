// The wheel and the daily gift take their reminders back when the last spin is spent or the
// gift is claimed, and place them again 0.1 s later: however the player leaves in between,
// the reminders are placed.
#include <gtest/gtest.h>

#include <functional>

#include "rewards_fixture.h"

namespace {
struct Screen {
    const char* scene;
    int firstId;
    long long firstDelay;         // seconds from now to the first reminder
    std::function<void()> ready;  // the state in which the press takes them back
    const char* press;            // the button that takes the reminders back
};

struct Way {
    const char* name;
    std::function<void()> leave;
    const char* landsIn;  // the scene after it ("" when the game is gone)
};
}  // namespace

class LeavingRemindersTest : public RewardsFixture {
protected:
    void TearDown() override {
        NotificationToast::Attach(nullptr);
        RewardsFixture::TearDown();
    }
    // A reminder that came due while the screen was open shows as a toast; tapping it leads
    // away, as the game's notification service does.
    void TapAToast() {
        NotificationToast::Attach(&store());
        store().onNotificationTapped = [this](const LocalNotification&) {
            SceneManager::LoadScene("MainMenu");
            store().GetLastNotificationIntent();  // the menu stand-in has no intake to take it
        };
        LocalNotification n;
        n.id = 3;
        n.intentData = "GiveCoin_1600";
        n.fireTime = *clock().NowLocal();
        store().SendNotification(n, "channel_id");
        NotificationToast::Tick(0.0f);
        ASSERT_TRUE(NotificationToast::Tap());
    }
};

TEST_F(LeavingRemindersTest, LeavingWithinTheWaitByAnyWayStillPlacesTheReminders) {
    const Screen screens[] = {
        {"Spin", 9, 30 * 60,
         [] {
             PlayerData::IsSpinsNotFirstTime(1);
             PlayerData::Spins(1);
         },
         "Canvas/SpinButton"},
        {"DailyReward", 5, 4 * 3600, [] { PlayerData::AvilableDailyReward(1); }, "Canvas/Claim"},
    };
    const Way ways[] = {
        {"back", [] { Click("Canvas/Back"); }, "MainMenu"},
        {"escape",
         [] {
             Input::PressKey(KeyCode::Escape);
             Engine::Frame(1.0f / 60.0f);
             Input::ReleaseKey(KeyCode::Escape);
         },
         "MainMenu"},
        {"a tapped toast", [this] { TapAToast(); }, "MainMenu"},
        {"another scene", [] { SceneManager::LoadScene("MainMenu"); }, "MainMenu"},
        {"quitting", [] { Engine::Reset(); }, ""},  // as the game does before it ends
    };
    for (const Screen& screen : screens) {
        for (const Way& way : ways) {
            const std::string name = std::string(screen.scene) + ", " + way.name;
            Build([] { return Common::AuthorSoundManager(); });  // gone after quitting
            screen.ready();
            Open(screen.scene);
            store().CancelAllScheduledNotifications();
            Click(screen.press);
            ASSERT_FALSE(store().Find(screen.firstId)) << name << ": taken back at once";
            way.leave();
            Frames(2);
            EXPECT_EQ(SceneManager::GetActiveScene().name, way.landsIn) << name;
            for (int id = screen.firstId; id < screen.firstId + 4; ++id)
                EXPECT_TRUE(store().Find(id)) << name << ": reminder " << id;
            EXPECT_EQ(SecondsUntil(screen.firstId), screen.firstDelay) << name;
            NotificationToast::Attach(nullptr);
        }
    }
}
