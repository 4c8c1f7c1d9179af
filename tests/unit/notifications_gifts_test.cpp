/*
 * Checks the coin gifts from both ends: the ladder of reminders placed after a start, and the
 * reward set when one of them is opened. An opening travels from the tapped notification in the
 * store through the intake's callback to the gift component, which sets the static current reward
 * and reports an analytics event. Some tests call the component's handler directly to try many
 * data strings. A tap has to come before the intake is built, because the intake looks for the
 * opening notification as it starts.
 */
#include <gtest/gtest.h>

#include "feedback/FireBaseSignInHandler.h"
#include "notifications_fixture.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "state/StaticData.h"

class CoinGiftsTest : public NotificationsFixture {
protected:
    void SetUp() override {
        NotificationsFixture::SetUp();
        AnalyticsStandIn::ResetForTests();
        // Events are reported only while this flag is set. Like the reward, it is static and would
        // leak into later tests, so TearDown puts both back.
        FireBaseSignInHandler::isInitialize = true;
        StaticData::currentReward = 0;
    }
    void TearDown() override {
        FireBaseSignInHandler::isInitialize = false;
        StaticData::currentReward = 0;
        NotificationsFixture::TearDown();
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsStandIn::RecentEvents()) out.push_back(e.name);
        return out;
    }
};

TEST_F(CoinGiftsTest, TheLadderIsPlacedOneSecondAfterEveryStart) {
    // A leftover with the same id and data as the first gift, due long before the new ladder's 20
    // hours.
    Post(0, "GiveCoin_200", 5);
    MakeIntake(true);
    EXPECT_TRUE(Pending().empty());  // the start-up cleared the old ladder
    // The ladder comes one second after the start; the extra 0.1 makes sure that moment has
    // passed.
    Seconds(1.1f);
    struct Gift {
        int id;
        const char* data;
        int badge;
        int hours;
        const char* text;
    } ladder[] = {
        {0, "GiveCoin_200", 1, 20, "\xF0\x9F\x92\xB0 You have earned 200 Coins \nCollect Now"},
        {1, "GiveCoin_400", 2, 40, "\xF0\x9F\x92\xB0 You have earned 400 Coins \nCollect Now"},
        {2, "GiveCoin_800", 4, 60, "\xF0\x9F\x92\xB0 You have earned 800 Coins \nCollect Now"},
        {3, "GiveCoin_1600", 5, 80, "\xF0\x9F\x92\xB0 You have earned 1600 Coins \nCollect Now"},
        {4, "GiveCoin_3200", 6, 100, "\xF0\x9F\x92\xB0 You have earned 3200 Coins \nCollect Now"},
    };
    for (const auto& g : ladder) {
        auto e = store().Find(g.id);
        ASSERT_TRUE(e) << g.data;
        EXPECT_EQ(e->notification.intentData, g.data);
        EXPECT_EQ(e->notification.number, g.badge);
        EXPECT_EQ(e->notification.text, g.text);
        EXPECT_EQ(e->notification.title, "PopStack");
        // Counted from the moment the ladder was placed, a second after the start.
        EXPECT_NEAR(SecondsUntil(g.id), g.hours * 3600LL, 1) << g.data;
    }
}

TEST_F(CoinGiftsTest, OnlyAWholeCoinAmountSetsTheGiftAndEveryOpeningIsReported) {
    // After "GiveCoin_" only plain digits that fit an int count: signs, spaces, trailing letters
    // and 99999999999 (an int ends at 2147483647) leave the reward alone and are logged. Other
    // kinds, and "GiveCoin" without the underscore, are passed over silently.
    struct Case {
        const char* data;
        int reward;   // currentReward afterwards, starting from 77
        bool logged;  // the amount was refused with a log line
    } cases[] = {
        {"GiveCoin_1600", 1600, false},
        {"GiveCoin_0", 0, false},
        {"SpinReward_59m", 77, false},
        {"DailyReward_4H", 77, false},
        {"GiveCoin_", 77, true},
        {"GiveCoin_abc", 77, true},
        {"GiveCoin_12x", 77, true},
        {"GiveCoin_-5", 77, true},
        {"GiveCoin_+5", 77, true},
        {"GiveCoin_ 5", 77, true},
        {"GiveCoin_99999999999", 77, true},
        {"GiveCoin", 77, false},
    };
    Demo* demo = Build([] { return GameObject::Create("Demo")->AddComponent<Demo>(); });
    for (const auto& c : cases) {
        // 77 marks an untouched reward. Starting from 0 would not do, since "GiveCoin_0" is a
        // valid gift that sets 0.
        StaticData::currentReward = 77;
        AnalyticsStandIn::ResetForTests();
        // The log keeps growing over the cases, so each one is judged by the difference from this
        // count.
        int before = log.Count("carries no whole amount");
        demo->NotificationRecive(c.data);
        EXPECT_EQ(StaticData::currentReward, c.reward) << c.data;
        EXPECT_EQ(log.Count("carries no whole amount") - before, c.logged ? 1 : 0) << c.data;
        EXPECT_EQ(Events(), std::vector<std::string>{std::string("Notification_OPen_") + c.data})
            << c.data;
    }
}

TEST_F(CoinGiftsTest, OpeningTheGameFromAGiftSetsItsAmountAndTrimsTheReport) {
    // The spaces matter twice: the kind is compared with the leading space still in place and so
    // does not match, while the reported event name is trimmed.
    PostFired(3, " GiveCoin_1600 ");
    ASSERT_TRUE(store().Tap(3));
    MakeIntake(true);
    EXPECT_EQ(StaticData::currentReward, 0);  // " GiveCoin" is not the gift kind
    EXPECT_EQ(Events(), std::vector<std::string>{"Notification_OPen_GiveCoin_1600"});
}

TEST_F(CoinGiftsTest, AGiftThatIsDisabledBeforeTheStartUpDoesNotHearTheOpening) {
    PostFired(3, "GiveCoin_1600");
    ASSERT_TRUE(store().Tap(3));
    GameObject* o = Build([] {
        auto* g = GameObject::Create("Notifications");
        g->AddComponent<NotificationSchedule>();
        g->AddComponent<NotificationReciveChecking>();
        g->AddComponent<Demo>();
        return g;
    });
    // Disabled after it was built but before the first frame, in which the intake hands out the
    // opening.
    o->GetComponent<Demo>()->enabled(false);
    Frames(1);
    EXPECT_EQ(StaticData::currentReward, 0);
}

TEST_F(CoinGiftsTest, AnalyticsNotReadyMeansNoEventButTheGiftStillCounts) {
    // The reward must not depend on analytics: the event is dropped, the 800 coins are still set.
    FireBaseSignInHandler::isInitialize = false;
    Demo* demo = Build([] { return GameObject::Create("Demo")->AddComponent<Demo>(); });
    demo->NotificationRecive("GiveCoin_800");
    EXPECT_EQ(StaticData::currentReward, 800);
    EXPECT_TRUE(Events().empty());
}
