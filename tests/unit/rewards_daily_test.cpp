/*
 * Drives the daily gift screen end to end: a test seeds saved state, loads the scene, presses the
 * claim button by its path and reads back labels, coins, commits and reminders. Saved state has to
 * be in place before the scene loads. Two clocks matter: clock().Advance moves the wall clock that
 * the gift timer is measured on, while Seconds runs engine time so that the screen can react. The
 * countdown therefore still reads 04:00:00 after two engine seconds, and a gift coming due needs
 * both.
 */
#include <gtest/gtest.h>

#include "feedback/Haptics.h"
#include "platform/sim/ReviewStandIn.h"
#include "platform/sim/TimedRewardsSim.h"
#include "rewards/DailyRewardScene.h"
#include "rewards_fixture.h"
#include "support/CommitLog.h"

class DailyGiftTest : public RewardsFixture {
protected:
    // Puts the player past the first visit, with `waiting` gifts and a timer begun `seconds` ago.
    // The subtraction is done on civil seconds, so a start before midnight or in an earlier month
    // still splits into correct date fields.
    void GiftTimerStartedAgo(long long seconds, int waiting) {
        PlayerData::IsDailyNotFirstTime(1);
        PlayerData::AvilableDailyReward(waiting);
        LocalDateTime t = FromCivilSeconds(CivilSeconds(*clock().NowLocal()) - seconds);
        PlayerData::SetTime("DailyRewardTime",
                            CustomTime(t.year, t.month, t.day, t.hour, t.minute, t.second));
    }
    void Claim() { Click("Canvas/Claim"); }
};

TEST_F(DailyGiftTest, ANewPlayerFindsAGiftOfFiftyWaiting) {
    Open("DailyReward");
    EXPECT_EQ(TextAt("Canvas/Claim"), "CLAIM");
    EXPECT_TRUE(Shown("Canvas/Card/Gift"));
    EXPECT_FALSE(Shown("Canvas/Card/Amount"));
    Claim();
    EXPECT_EQ(PlayerData::Coins(), 50);
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 0);
    EXPECT_FALSE(Shown("Canvas/Card/Gift"));
    EXPECT_TRUE(Shown("Canvas/Card/Amount"));
    EXPECT_EQ(TextAt("Canvas/Card/Amount"), "50");
    EXPECT_EQ(TextAt("Canvas/Coins"), "50");
    EXPECT_EQ(FindPath("Canvas/Particles")->GetComponent<ParticleSystem>()->playCount(), 1);
}

// The countdown to the next gift is drawn on a plain plate, not inside a green button.
TEST_F(DailyGiftTest, TheCountdownIsNotDrawnInsideAGreenButton) {
    Open("DailyReward");
    // A lambda, because the sprite has to be read afresh after the claim changes it.
    auto plate = [] { return FindPath("Canvas/Claim")->GetComponent<Image>()->sprite()->name; };
    EXPECT_EQ(plate(), "button_success");
    Claim();
    Seconds(1.1f);
    EXPECT_NE(TextAt("Canvas/Claim"), "CLAIM");
    EXPECT_EQ(plate(), "pill");
}

// A kill between the claim and the coins lost the gift: they are one commit, and a gift that
// comes due is one commit with its timer's restart.
TEST_F(DailyGiftTest, AClaimAndADueGiftAreEachOneCommit) {
    auto store = std::make_unique<CommitLog>();
    CommitLog* commits = store.get();
    // Ownership moves to Services, so the raw pointer is what the test reads through. The swap
    // comes before any seeding, since values written earlier would sit in the replaced store.
    Services::SetPrefs(std::move(store));
    GiftTimerStartedAgo(60, 1);
    PlayerData::Coins(10);
    Open("DailyReward");
    commits->commits.clear();
    Claim();
    EXPECT_EQ(commits->CommitsOf("AvilableDailyReward"),
              (std::vector<CommitLog::Keys>{{"AvilableDailyReward", "coins"}}));
    EXPECT_EQ(PlayerData::Coins(), 60);

    commits->commits.clear();
    clock().Advance(4 * 3600);
    Seconds(1.1f);
    ASSERT_EQ(PlayerData::AvilableDailyReward(), 1);
    const auto due = commits->CommitsOf("AvilableDailyReward");
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].count("DailyRewardTime_seconds"), 1u);
    // Six date and time fields of the restarted timer plus the gift count make seven keys.
    EXPECT_EQ(due[0].size(), 7u);
}

TEST_F(DailyGiftTest, TheOpeningGiftsAmountIsPaidWithinFiftyToFiveThousandAndOnlyOnce) {
    // The announced amount is held between 50 and 5000: 20 is raised to 50, 800 passes unchanged
    // and 9000 is cut to 5000. Zero and negative amounts also pay 50.
    struct Case {
        int announced;
        int paid;
    } cases[] = {{0, 50}, {20, 50}, {800, 800}, {5000, 5000}, {9000, 5000}, {-3, 50}};
    for (const auto& c : cases) {
        PlayerData::Coins(0);
        // Seeded again for each case, because the previous one ended with its gift claimed and the
        // clock four hours on.
        GiftTimerStartedAgo(60, 1);
        StaticData::currentReward = c.announced;
        Open("DailyReward");
        Claim();
        EXPECT_EQ(PlayerData::Coins(), c.paid) << c.announced;
        EXPECT_EQ(StaticData::currentReward, 0) << c.announced;
        // The next gift of the same run pays the normal amount, on this visit or another.
        clock().Advance(4 * 3600);
        Seconds(1.1f);
        EXPECT_TRUE(Shown("Canvas/Card/Gift"));
        EXPECT_FALSE(Shown("Canvas/Card/Amount"));
        Claim();
        EXPECT_EQ(PlayerData::Coins(), c.paid + 50) << c.announced;
        EXPECT_EQ(TextAt("Canvas/Card/Amount"), "50");
    }
}

TEST_F(DailyGiftTest, TenHoursAwayStillMakesOneGiftAndTheNextIsDueFourHoursAfterTheVisit) {
    GiftTimerStartedAgo(10 * 3600, 1);
    Open("DailyReward");
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 1);
    // The visit restarts the timer at its own time, hour 10. The seeded start, ten hours earlier,
    // would have left hour 0 here.
    EXPECT_EQ(PlayerData::GetInt("DailyRewardTime_hour", 0), 10);
    Claim();
    Seconds(1.1f);
    EXPECT_EQ(TextAt("Canvas/Claim"), "04:00:00");
    clock().Advance(61);
    Seconds(1.1f);
    EXPECT_EQ(TextAt("Canvas/Claim"), "03:58:59");
}

TEST_F(DailyGiftTest, AClaimPlacesTheFourRemindersAgainAndAsksForAReview) {
    LocalNotification stale;
    stale.id = 6;
    stale.intentData = "DailyReward_8H";
    stale.fireTime = *clock().NowLocal();
    store().SendNotification(stale, "channel_id");
    Open("DailyReward");
    Claim();
    // The old reminder has to be gone as soon as the claim returns. The new ones, which reuse its
    // id, are placed shortly afterwards, hence the short wait before they are looked up.
    EXPECT_FALSE(store().Find(6));
    Seconds(0.15f);
    struct Reminder {
        int id;
        const char* data;
        int hours;
        int badge;
    } reminders[] = {{5, "DailyReward_4H", 4, 1},
                     {6, "DailyReward_8H", 8, 2},
                     {7, "DailyReward_12H", 12, 3},
                     {8, "DailyReward_16H", 16, 4}};
    for (const auto& r : reminders) {
        auto e = store().Find(r.id);
        ASSERT_TRUE(e) << r.data;
        EXPECT_EQ(e->notification.intentData, r.data);
        EXPECT_EQ(e->notification.number, r.badge);
        EXPECT_EQ(e->notification.text,
                  "\xF0\x9F\x8E\x81 Your reward is available get it now\nCollect Now");
        EXPECT_NEAR(SecondsUntil(r.id), r.hours * 3600LL, 1);
    }
    // The card waits while the opened gift shows its coins.
    Seconds(1.0f);
    // About 1.15 seconds after the claim the review is ready but hidden; by 1.65 seconds its card
    // shows.
    EXPECT_FALSE(AdOverlay::reviewCard().visible);
    EXPECT_TRUE(ReviewStandIn::launchWaiting());
    Seconds(0.5f);
    EXPECT_TRUE(AdOverlay::reviewCard().visible);
}

TEST_F(DailyGiftTest, ClaimingAgainRefusesAndSaysWhenTheNextGiftComes) {
    Open("DailyReward");
    Claim();
    Seconds(1.1f);
    // Drops what the first, paid claim played, so the count below belongs to the refusal.
    Audio::ClearPlayed();
    Handheld::ClearRecorded();
    Claim();
    EXPECT_EQ(PlayerData::Coins(), 50);
    EXPECT_TRUE(Shown("Canvas/InsufficientPanel"));
    EXPECT_EQ(PlayedSounds("buzz_refusal"), 1);
    Seconds(1.1f);
    EXPECT_EQ(TextAt("Canvas/InsufficientPanel/Card/Text"),
              "Next Reward Available In " + TextAt("Canvas/Claim"));
    EXPECT_EQ(TextAt("Canvas/Claim"), "04:00:00");
}

TEST_F(DailyGiftTest, AScreenObjectWithoutHapticsGetsOne) {
    DailyRewardScene* scene = Build([] {
        auto* o = GameObject::Create("Bare");
        return o->AddComponent<DailyRewardScene>();
    });
    EXPECT_NE(scene->haptics, nullptr);
    EXPECT_EQ(scene->gameObject()->GetComponent<Haptics>(), scene->haptics);
}

TEST_F(DailyGiftTest, TimedRewardPrizesAddUpUnderTheirKey) {
    Open("DailyReward");
    auto& timer = static_cast<TimedRewardsSim&>(TimedRewards::Instance());
    ASSERT_TRUE(timer.Claim(1));
    ASSERT_TRUE(timer.Claim(3));
    EXPECT_EQ(PlayerData::GetInt("MY_REWARD_KEY", 0),
              timer.GetPrize(1).amount + timer.GetPrize(3).amount);
    EXPECT_TRUE(log.Contains(timer.GetPrize(1).unit));
    EXPECT_FALSE(timer.Claim(99));
    // Leaving the scene has to drop its listener, or the claim below would still raise the total.
    SceneManager::LoadNow("MainMenu");
    Frames(1);
    int total = PlayerData::GetInt("MY_REWARD_KEY", 0);
    timer.Claim(0);
    EXPECT_EQ(PlayerData::GetInt("MY_REWARD_KEY", 0), total);  // nothing listens any more
}

TEST_F(DailyGiftTest, AClaimInTheFirstFramePaysTheGiftNotNothing) {
    StaticData::currentReward = 400;
    // Loads directly instead of through Open, whose two frames would let Start run before the
    // press.
    SceneManager::LoadNow("DailyReward");
    Claim();  // before any Start
    EXPECT_EQ(PlayerData::Coins(), 400);
}
