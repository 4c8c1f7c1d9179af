#include <gtest/gtest.h>

#include "platform/sim/NotificationStore.h"
#include "support/Sandbox.h"

namespace {
LocalNotification Make(int id, const std::string& data, LocalDateTime at) {
    LocalNotification n;
    n.id = id;
    n.title = "PopStack";
    n.text = "\xF0\x9F\x8E\x81 Spin\nNow";
    n.number = id + 1;
    n.intentData = data;
    n.fireTime = at;
    return n;
}
constexpr LocalDateTime kNine{2026, 12, 23, 9, 0, 0};
constexpr LocalDateTime kTen{2026, 12, 23, 10, 0, 0};
constexpr LocalDateTime kEleven{2026, 12, 23, 11, 0, 0};

std::unique_ptr<NotificationStore> OpenAt(const std::string& path) {
    std::string error;
    auto s = NotificationStore::Open(path, &error);
    EXPECT_TRUE(s) << error;
    return s;
}
}  // namespace

TEST(NotificationStoreTest, KeepsEveryFieldAndTheChannelAcrossARestart) {
    TestTempDir dir;
    {
        auto s = OpenAt(dir.path("notifications.sqlite"));
        NotificationChannel c{"channel_id",
                              "Default Channel",
                              "Generic notifications",
                              4,
                              false,
                              true,
                              true,
                              true,
                              1,
                              {}};
        s->RegisterChannel(c);
        s->SendNotification(Make(9, "SpinReward_30m", kTen), "channel_id");
    }
    auto s = OpenAt(dir.path("notifications.sqlite"));
    auto e = s->Find(9);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->notification.title, "PopStack");
    EXPECT_EQ(e->notification.text, "\xF0\x9F\x8E\x81 Spin\nNow");
    EXPECT_EQ(e->notification.number, 10);
    EXPECT_EQ(e->notification.intentData, "SpinReward_30m");
    EXPECT_EQ(e->notification.fireTime, kTen);
    EXPECT_EQ(e->channel, "channel_id");
    EXPECT_FALSE(e->shown);
    auto c = s->Channel("channel_id");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Default Channel");
    EXPECT_EQ(c->importance, 4);
    EXPECT_EQ(c->lockScreenVisibility, 1);
    EXPECT_TRUE(c->enableLights && c->enableVibration && c->canShowBadge && !c->canBypassDnd);
}

TEST(NotificationStoreTest, SameIdentifierReplacesAndDueOnesAreShownOnce) {
    auto s = OpenAt(":memory:");
    s->SendNotification(Make(1, "old", kTen), "channel_id");
    s->SendNotification(Make(1, "GiveCoin_400", kEleven), "channel_id");
    s->SendNotification(Make(2, "DailyReward_4H", kNine), "channel_id");
    ASSERT_EQ(s->List().size(), 2u);
    EXPECT_EQ(s->Find(1)->notification.intentData, "GiveCoin_400");

    EXPECT_TRUE(s->ShowDue({2026, 12, 23, 8, 59, 59}).empty());
    auto due = s->ShowDue(kTen);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, 2);
    EXPECT_TRUE(s->ShowDue(kTen).empty());
    EXPECT_TRUE(s->Find(2)->shown);
    EXPECT_FALSE(s->Find(1)->shown);
}

TEST(NotificationStoreTest, CancellingByIdentifierAllScheduledOrAllShown) {
    struct Case {
        const char* name;
        std::function<void(NotificationStore&)> cancel;
        std::vector<int> left;
    } cases[] = {
        {"one scheduled", [](NotificationStore& s) { s.CancelNotification(3); }, {1, 2}},
        {"one shown", [](NotificationStore& s) { s.CancelNotification(1); }, {2, 3}},
        {"all scheduled", [](NotificationStore& s) { s.CancelAllScheduledNotifications(); }, {1}},
        {"all shown", [](NotificationStore& s) { s.CancelAllDisplayedNotifications(); }, {2, 3}},
        {"unknown", [](NotificationStore& s) { s.CancelNotification(42); }, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto s = OpenAt(":memory:");
        s->SendNotification(Make(1, "a", kNine), "channel_id");
        s->SendNotification(Make(2, "b", kTen), "channel_id");
        s->SendNotification(Make(3, "c", kEleven), "channel_id");
        s->ShowDue(kNine);  // 1 is on display
        c.cancel(*s);
        std::vector<int> left;
        for (const auto& e : s->List()) left.push_back(e.notification.id);
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST(NotificationStoreTest, ATapMakesTheDataTheLastIntentOnceAndTakesItAway) {
    auto s = OpenAt(":memory:");
    EXPECT_FALSE(s->GetLastNotificationIntent());
    s->SendNotification(Make(2, "GiveCoin_800", kEleven), "channel_id");
    EXPECT_FALSE(s->Tap(7));
    EXPECT_TRUE(s->Tap(2));  // still scheduled: opening it early is a tap too
    EXPECT_FALSE(s->Find(2));
    EXPECT_EQ(s->GetLastNotificationIntent(), "GiveCoin_800");
    EXPECT_FALSE(s->GetLastNotificationIntent());
}
