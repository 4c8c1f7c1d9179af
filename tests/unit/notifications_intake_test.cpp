/*
 * Covers the way of a local notification from being scheduled, through its toast and tap, to the
 * listeners and the scene it leads to. The scheduler and the intake run against an in-memory
 * store, and the fixture's clock decides what is due. Starting an intake has side effects that
 * several tests rely on: it clears what is on display, removes the scheduled gifts and hands the
 * opening notification to whoever is registered by then. Listeners are therefore built before the
 * intake, and posts that must survive are made after it.
 */
#include <gtest/gtest.h>

#include "notifications/NotificationRoute.h"
#include "notifications_fixture.h"
#include "state/Settings.h"

namespace {
// Records what the intake hands out.
class Listener : public Component {
public:
    std::vector<std::string> got;
    // The callback list is static and outlives any one component, so registration follows enabling
    // and disabling; an entry left behind would point to a listener that is gone.
    void OnEnable() override {
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Add(this, &Listener::Recive);
    }
    void OnDisable() override {
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Remove(this,
                                                                              &Listener::Recive);
    }
    void Recive(std::string data) { got.push_back(data); }
};
}  // namespace

class NotificationIntakeTest : public NotificationsFixture {
protected:
    // Goes through the intake's instance, so MakeIntake has to run first.
    NotificationSchedule* Scheduler() {
        return NotificationReciveChecking::Instance()->NotificationSchedule;
    }
};

TEST_F(NotificationIntakeTest, TheDelayIsCountedInTheUnitTheTimeFrameNames) {
    MakeIntake();
    struct Case {
        TimeFrame unit;
        // The same delay of 30 must become 1,800 seconds for minutes, 108,000 for hours and 30 for
        // seconds.
        long long seconds;
    } cases[] = {{TimeFrame::Min, 30 * 60}, {TimeFrame::Hours, 30 * 3600}, {TimeFrame::Sec, 30}};
    for (const auto& c : cases) {
        // The id is 9 each time, so a new schedule has to replace the one before it for the next
        // check to hold.
        Scheduler()->ScheduleNotification("PopStack", "Spin\nNow", 1, 30, "SpinReward_30m", 9,
                                          c.unit);
        EXPECT_EQ(SecondsUntil(9), c.seconds) << static_cast<int>(c.unit);
    }
    auto e = store().Find(9);
    EXPECT_EQ(e->channel, "channel_id");
    EXPECT_EQ(e->notification.number, 1);
    EXPECT_EQ(store().Channel("channel_id")->description, "Generic notifications");
    // The texts are quoted: the line break in the message does not start a log line.
    EXPECT_TRUE(log.Contains(R"(Notification schedule "PopStack" "Spin\nNow" 30)"));
}

TEST_F(NotificationIntakeTest, WhileNotificationsAreOffNothingIsPostedAndOnAgainPostsAsBefore) {
    MakeIntake();
    Settings::isNotifications(false);
    Scheduler()->ScheduleNotification("PopStack", "t", 1, 4, "DailyReward_4H", 5, TimeFrame::Hours);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(log.Count("Notifications are off"), 1);
    Settings::isNotifications(true);
    // The same call as before the switch, so the setting alone decides whether it is posted.
    Scheduler()->ScheduleNotification("PopStack", "t", 1, 4, "DailyReward_4H", 5, TimeFrame::Hours);
    EXPECT_EQ(Pending(), std::vector<std::string>{"DailyReward_4H"});
}

TEST_F(NotificationIntakeTest, NearTheClocksEndAFarReminderIsNotPlacedAndNoneFiresAtOnce) {
    // Two hours before the calendar's end: 119 minutes reach 23:59 and fit, 121 would land at
    // 00:01 in the year 10000, and 100 hours lie far beyond.
    clock().Set({9999, 12, 31, 22, 0, 0});
    MakeIntake();
    struct Case {
        const char* data;
        int id;
        int delay;
        TimeFrame unit;
        bool placed;
    } cases[] = {
        {"SpinReward_30m", 9, 30, TimeFrame::Min, true},
        {"SpinReward_119m", 12, 119, TimeFrame::Min, true},  // 23:59 on the last day
        {"SpinReward_121m", 11, 121, TimeFrame::Min, false},
        {"GiveCoin_3200", 4, 100, TimeFrame::Hours, false},
    };
    for (const auto& c : cases) {
        int before = log.Count("past the calendar's end");
        Scheduler()->ScheduleNotification("PopStack", "t", 1, c.delay, c.data, c.id, c.unit);
        EXPECT_EQ(store().Find(c.id).has_value(), c.placed) << c.data;
        EXPECT_EQ(log.Count("past the calendar's end") - before, c.placed ? 0 : 1) << c.data;
    }
    // A fire time that wrapped round into the past would be due immediately and turn up here.
    EXPECT_TRUE(store().ShowDue(*clock().NowLocal()).empty());
}

TEST_F(NotificationIntakeTest, StartUpClearsTheShadeAndTheGiftsAndKeepsTheReminders) {
    Post(0, "GiveCoin_200");
    Post(4, "GiveCoin_3200");
    Post(6, "DailyReward_8H");
    // Due a minute ago, so the ShowDue call below moves it from scheduled to displayed.
    Post(10, "SpinReward_59m", -60);
    store().ShowDue(*clock().NowLocal());  // 10 is on display
    MakeIntake();
    // Gifts 0 and 4 go although they are only scheduled, and 10 goes because it is on display. The
    // daily reminder is neither.
    EXPECT_EQ(Pending(), std::vector<std::string>{"DailyReward_8H"});
}

TEST_F(NotificationIntakeTest, TheOpeningNotificationReachesEachListenerOnce) {
    PostFired(2, "GiveCoin_800");
    // Tapping before the intake starts is what makes this the opening notification.
    ASSERT_TRUE(store().Tap(2));
    Listener* listener = nullptr;
    Build([&] {
        auto* o = GameObject::Create("Listener");
        listener = o->AddComponent<Listener>();
        return o;
    });
    MakeIntake();
    EXPECT_EQ(listener->got, std::vector<std::string>{"GiveCoin_800"});
    EXPECT_TRUE(log.Contains("GiveCoin_800"));
    // A later start of an intake finds no opening notification.
    MakeIntake();
    // Still one entry: the first intake used the opening up, so a second start doesn't hand it out
    // again.
    EXPECT_EQ(listener->got.size(), 1u);
}

TEST_F(NotificationIntakeTest, ALaunchNotCausedByANotificationRaisesNothing) {
    Listener* listener = nullptr;
    Build([&] {
        auto* o = GameObject::Create("Listener");
        listener = o->AddComponent<Listener>();
        return o;
    });
    MakeIntake();
    EXPECT_TRUE(listener->got.empty());
}

TEST_F(NotificationIntakeTest, RemovingCancelsOneOrEveryScheduledNotification) {
    MakeIntake();
    Post(9, "SpinReward_30m");
    Post(10, "SpinReward_59m");
    // Already due, so ShowDue puts it on display while 9 and 10 stay scheduled.
    Post(5, "DailyReward_4H", -1);
    store().ShowDue(*clock().NowLocal());
    NotificationReciveChecking::Instance()->RemoveNotification(9);
    // Pending lists by fire time, so the reminder that was due a second ago comes before the one
    // due in an hour.
    EXPECT_EQ(Pending(), (std::vector<std::string>{"DailyReward_4H", "SpinReward_59m"}));
    // Without an id, every scheduled notification is cancelled, but the one on display stays.
    NotificationReciveChecking::Instance()->RemoveNotification();
    EXPECT_EQ(Pending(), std::vector<std::string>{"DailyReward_4H"});
}

TEST_F(NotificationIntakeTest, ADueNotificationShowsAsAToastAndATapOpensIt) {
    std::string tapped;
    store().onNotificationTapped = [&](const LocalNotification& n) { tapped = n.intentData; };
    Post(9, "SpinReward_30m", 60);
    NotificationToast::Tick(1.0f / 60);
    EXPECT_FALSE(NotificationToast::current());
    // Moves the clock exactly to the fire time, so a notification counts as due at that second and
    // not just after it.
    clock().Advance(60);
    NotificationToast::Tick(1.0f / 60);
    ASSERT_TRUE(NotificationToast::current());
    EXPECT_EQ(NotificationToast::current()->notification.id, 9);
    EXPECT_TRUE(NotificationToast::Tap());
    EXPECT_EQ(tapped, "SpinReward_30m");
    EXPECT_FALSE(NotificationToast::current());
    // The tap also records the data as the last intent, which an intake starting later would read.
    EXPECT_EQ(store().GetLastNotificationIntent(), "SpinReward_30m");
    // With no toast showing, a tap reports that it hit nothing.
    EXPECT_FALSE(NotificationToast::Tap());
}

TEST_F(NotificationIntakeTest, AnUntappedToastGoesAfterAFewSecondsAndStaysOnDisplay) {
    Post(9, "SpinReward_30m", 0);
    NotificationToast::Tick(0.0f);
    ASSERT_TRUE(NotificationToast::current());
    // One tick as long as the whole display time is enough to end the toast.
    NotificationToast::Tick(NotificationToast::kShowSeconds);
    EXPECT_FALSE(NotificationToast::current());
    // Only the toast is gone; the notification itself is still in the store and marked as shown.
    EXPECT_TRUE(store().Find(9)->shown);
}

TEST_F(NotificationIntakeTest, AToastWhoseNotificationIsClearedGoesAtOnce) {
    Post(9, "SpinReward_30m", 0);
    NotificationToast::Tick(0.0f);
    ASSERT_TRUE(NotificationToast::current());
    // The toast outlives the clearing for a moment; the next tick notices that its notification is
    // gone and drops it.
    MakeIntake();  // a screen's start-up clears the shade
    NotificationToast::Tick(1.0f / 60);
    EXPECT_FALSE(NotificationToast::current());
}

TEST_F(NotificationIntakeTest, ATappedReminderLeadsToWhatItIsAbout) {
    struct Case {
        const char* data;
        // Consent comes before the data: the same gift leads to the daily reward once agreed and
        // to the menu otherwise. With consent, the kind before the underscore picks the scene, and
        // an unknown kind falls back to the menu.
        bool agreed;
        const char* scene;
    } cases[] = {
        {"GiveCoin_800", true, "DailyReward"},
        {"DailyReward_4H", true, "DailyReward"},
        {"SpinReward_30m", true, "Spin"},
        {"Something_else", true, "MainMenu"},
        {"", true, "MainMenu"},
        {"GiveCoin_800", false, "MainMenu"},
    };
    for (const auto& c : cases) {
        Settings::isCCPA_GDPR(c.agreed);
        EXPECT_EQ(SceneForNotification(c.data), c.scene) << c.data;
    }
}

TEST_F(NotificationIntakeTest, AToastCancelledWhileItWaitsItsTurnNeverShows) {
    Post(9, "SpinReward_30m", 0);
    Post(10, "SpinReward_59m", 0);
    NotificationToast::Tick(0.0f);
    // Both are due at the same second, and one toast shows at a time: 9 comes first and 10 waits.
    ASSERT_EQ(NotificationToast::current()->notification.id, 9);
    MakeIntake();  // the shade is cleared: 10, waiting behind 9, goes with it
    // Several ticks, because a queued toast might move up only on a frame after the first one has
    // gone.
    for (int frame = 0; frame < 3; ++frame) {
        NotificationToast::Tick(1.0f / 60);
        EXPECT_FALSE(NotificationToast::current()) << frame;
    }
}
