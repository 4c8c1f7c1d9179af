/*
 * Plays the daily reward calendar through its panel: claims are made by clicking tiles or calling
 * ClaimPrize, the wall clock is moved by hand, and the results are read from coins, stored
 * preferences, tile marks and the status text. The stored stamp drives most of it. It lies 24
 * hours after the claim, the next day opens 24 hours after the stamp, and the streak breaks 48
 * hours after it. Several tests write a stamp or day into the preferences before building the
 * calendar, since loading happens as it starts. Loops that rebuild it reset the engine and replace
 * the store first.
 */
#include <optional>
#include <string>
#include <vector>

#include "rewards/CalendarTime.h"
#include "rewards_calendar_fixture.h"
#include "support/CommitLog.h"

using namespace std::chrono_literals;

namespace {
// Compares the stamp as a moment in time, so a test need not spell out the stored text.
std::optional<CalendarTime::DateTime> StoredStamp() {
    return CalendarTime::ParseRoundTrip(Services::prefs().GetString("LastRewardTime", ""), 0);
}
// The last field is the fraction of a second. The result of Join is dereferenced unchecked, so
// only pass dates that exist.
CalendarTime::DateTime Local(int y, int mo, int d, int h, int mi, int s) {
    return *CalendarTime::Join({y, mo, d, h, mi, s, 0});
}
}  // namespace

// Adds nothing to the fixture; it gives these tests their own suite name.
class CalendarTest : public CalendarFixture {};

TEST_F(CalendarTest, FreshInstallPaysDayOneAtOnceAndStampsADayAhead) {
    Make();
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_TRUE(ui->isRewardAvailableNow());
    // Marks joins seven tile marks with spaces, and a tile without a mark adds an empty string.
    // Two marks are therefore followed by five spaces, one for each remaining day.
    EXPECT_EQ(Marks(), "today next     ");
    EXPECT_EQ(Status(), "You can claim your reward!");
    EXPECT_FALSE(FindPath(std::string(kPanel) + "/Card/Debug")->activeSelf());

    ClickDay(1);
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    // Claimed on the 23rd at 10:00 and stamped for the 24th at 10:00. Code reading this key must
    // allow for that day: the next reward opens on the 25th.
    EXPECT_EQ(prefs().GetString("LastRewardTime"), "2026-12-24T10:00:00.0000000+00:00");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt("DebugTime", -1), 0);
    EXPECT_TRUE(log.Contains("________2026-12-24T10:00:00.0000000+00:00"));
    EXPECT_EQ(Events(), std::vector<std::string>{"daily_1"});
    // The result card tells what came, and the tiles move on.
    EXPECT_TRUE(ui->panelReward->activeSelf());
    EXPECT_EQ(ui->textReward->text(), "You got 100 Coins!");
    EXPECT_EQ(ui->imageReward->sprite()->name, "coin");
    EXPECT_EQ(Marks(), "claimed next     ");
    // The label counts up to the new total while the coins fly.
    Seconds(1.0f);
    EXPECT_EQ(ui->textCoins->text(), "100");
    ui->buttonCloseReward->Click();
    EXPECT_FALSE(ui->panelReward->activeSelf());
}

// The day's coins and its claim are one commit: never paid twice, never claimed unpaid.
TEST_F(CalendarTest, AClaimIsOneCommitOfTheCoinsAndTheStamp) {
    auto store = std::make_unique<CommitLog>();
    // The plain pointer is taken before ownership moves to Services, and stays usable as long as
    // that store is installed.
    CommitLog* commits = store.get();
    Services::SetPrefs(std::move(store));
    Make();
    // Drops what was written while the calendar was built, so that only the claim is examined.
    commits->commits.clear();
    ClickDay(1);
    // Exactly one commit may contain the coins, and it must hold the three calendar keys too.
    // Splitting them would let an interruption between two commits pay without recording the
    // claim, or the reverse.
    EXPECT_EQ(
        commits->CommitsOf("coins"),
        (std::vector<CommitLog::Keys>{{"coins", "LastReward", "LastRewardTime", "DebugTime"}}));
    EXPECT_EQ(PlayerData::Coins(), 100);
}

TEST_F(CalendarTest, WhatIsClaimableDependsOnTheTimeSinceTheClaim) {
    // Each case gives the time since the claim, then the day on offer (0 for none) and the last
    // claimed day. At 48 hours the clock is 24 hours past the stamp and day 2 opens; at 72 hours
    // it is 48 past and the calendar goes back to day 1 with no last day.
    struct Case {
        const char* when;
        std::chrono::seconds after;
        int available, last;
    } cases[] = {
        {"the same instant", 0s, 0, 1},
        {"47:59:59 later", 47h + 59min + 59s, 0, 1},
        {"48 hours later", 48h, 2, 1},
        {"71 hours later", 71h, 2, 1},
        {"72 hours later: the streak is lost", 72h, 1, 0},
        {"ten days later", 240h, 1, 0},
        {"clock set back an hour", -1h, 0, 1},
        {"clock set back almost a day", -(23h + 59min), 0, 1},
        // Behind the claim nothing opens, and day 1 is not paid again.
        {"clock set back a day", -24h, 0, 1},
        {"clock set back a day and a minute", -(24h + 1min), 0, 1},
        {"clock set back a week", -168h, 0, 1},
        {"clock set back a year", -8760h, 0, 1},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Reset has to come first. It removes the previous case's claim, without which the clock
        // set back here could lie behind that claim and open nothing.
        calendar->Reset();
        clock().Set({2026, 12, 23, 10, 0, 0});
        // Makes day 1 available again after the reset, so that the claim on the next line has
        // something to take.
        calendar->CheckRewards();
        calendar->ClaimPrize();
        clock().Advance(static_cast<double>(c.after.count()));
        calendar->CheckRewards();
        EXPECT_EQ(calendar->availableReward, c.available);
        EXPECT_EQ(calendar->lastReward, c.last);
    }
}

TEST_F(CalendarTest, RightAfterAClaimNothingMoreCanBeClaimed) {
    Make();
    calendar->ClaimPrize();
    // The second call bypasses the tiles, so the calendar itself must refuse it: no coins, no
    // advance of the day, one error line.
    calendar->ClaimPrize();
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    EXPECT_EQ(log.Count("Error! The player is trying to claim the same reward twice."), 1);
}

TEST_F(CalendarTest, TheCountdownShowsTheWholeHoursLeft) {
    Make();
    ClickDay(1);
    // Gives the panel's countdown time to tick, since the status text is refreshed then and not by
    // the click alone.
    Seconds(0.6f);
    EXPECT_EQ(Status(), "Come back in 48:00:00 for your next reward");
    Later(18);
    // Hours are not folded into days: 48 less 18 reads as 30:00:00.
    EXPECT_EQ(Status(), "Come back in 30:00:00 for your next reward");
    Later(29.5);
    EXPECT_EQ(Status(), "Come back in 00:30:00 for your next reward");
    EXPECT_FALSE(ui->isRewardAvailableNow());
    // 18 + 29.5 + 0.5 makes exactly 48 hours, and the reward opens at that boundary, not after it.
    Later(0.5);
    EXPECT_EQ(Status(), "You can claim your reward!");
    EXPECT_TRUE(ui->readyToClaim);
    EXPECT_EQ(Marks(), "claimed today next    ");
}

// Setting the clock back a day after a claim once paid day 1 again, every time.
TEST_F(CalendarTest, AClockSetBackBehindTheClaimCountsDownFromItAndPaysNothing) {
    Make();
    ClickDay(1);
    // Closing the card matters for the later check: if it is still hidden after the next clicks,
    // they opened no new result.
    ui->buttonCloseReward->Click();
    // The clock now says the 22nd at 10:00 while the reward opens on the 25th at 10:00, hence 72
    // hours. The wait is measured from the claim and grows as the clock goes back.
    Later(-24);
    EXPECT_EQ(Status(), "Come back in 72:00:00 for your next reward");
    EXPECT_FALSE(ui->isRewardAvailableNow());
    ClickDay(1);
    ClickDay(2);
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    EXPECT_FALSE(ui->panelReward->activeSelf());
    // Back to the real time, the wait goes on from the claim: day 2 at 48 hours after it.
    Later(24 + 47);
    EXPECT_EQ(Status(), "Come back in 01:00:00 for your next reward");
    Later(1);
    ClickDay(2);
    EXPECT_EQ(PlayerData::Coins(), 250);
}

TEST_F(CalendarTest, AnyTileClaimsTheAvailableDayAndLogsTheTileClicked) {
    Make();
    ClickDay(1);
    Later(48);
    // Day 2 is on offer, so its 150 coins are paid, making 250, although tile 5 was clicked. Only
    // the analytics event carries the tile's number.
    ClickDay(5);
    EXPECT_EQ(prefs().GetInt("LastReward"), 2);
    EXPECT_EQ(PlayerData::Coins(), 250);
    EXPECT_EQ(Events(), (std::vector<std::string>{"daily_1", "daily_5"}));
    // Clicking again before the next day does nothing at all.
    ClickDay(3);
    EXPECT_EQ(PlayerData::Coins(), 250);
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(CalendarTest, AfterTheLastDayANewCycleStartsAtDayOne) {
    Make();
    int coins = 0;
    const int pay[] = {100, 150, 200, 300, 400, 500, 1000};
    // The tile's amount reads as the toy list's prices do.
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Card/Days/Day7/Amount"), "1,000 Coins");
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(calendar->availableReward, day);
        ClickDay(day);
        coins += pay[day - 1];
        EXPECT_EQ(PlayerData::Coins(), coins);
        // Moves to the opening of the next day. After day 7 the same step wraps round to day 1.
        Later(48);
    }
    // The result card still shows day 7, the last claim made. It writes the amount without the
    // thousands separator that the tile uses.
    EXPECT_EQ(ui->textReward->text(), "You got 1000 Coins!");
    // The last day is back at 0, as on a fresh install, while the 2650 coins of the full week
    // remain and the next claim adds 100 to them.
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_EQ(calendar->lastReward, 0);
    EXPECT_EQ(Marks(), "today next     ");
    ClickDay(1);
    EXPECT_EQ(PlayerData::Coins(), coins + 100);
}

TEST_F(CalendarTest, ARewardThatIsNotCoinsPaysNothingButCounts) {
    // The rewards are changed before the calendar wakes, so the tiles are labelled from them. The
    // list counts from 0, so rewards[0] is day 1.
    Make([](DailyRewards& d) {
        d.rewards[0].unit = "Hugs";
        d.rewards[1] = {"Stars", 0, nullptr};
    });
    ClickDay(1);
    EXPECT_EQ(PlayerData::Coins(), 0);
    // The claim is recorded whatever the unit is, so day 2 opens as usual 48 hours later.
    EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    EXPECT_EQ(ui->textReward->text(), "You got 100 Hugs!");
    Later(48);
    ClickDay(2);
    // With an amount of 0 the number is left out of both the card and the tile, and only the unit
    // is shown.
    EXPECT_EQ(ui->textReward->text(), "You got Stars!");
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Card/Days/Day2/Amount"), "Stars");
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Card/Days/Day1/Amount"), "100 Hugs");
}

TEST_F(CalendarTest, AStampThatDoesNotReadStartsOverWithOneErrorLine) {
    for (const char* bad : {"garbage", "2026-12-24T10:00", "24/12/2026 10:00:00"}) {
        SCOPED_TRACE(bad);
        // Each round needs a new engine, an empty store and the clock back at 10:00, or the claim
        // at the end of the previous round would carry over.
        Engine::Reset();
        Services::SetPrefs(MakeMemoryPrefStore());
        clock().Set({2026, 12, 23, 10, 0, 0});
        LogCapture capture;
        // Day 4 is a valid day, so the unreadable stamp alone makes the calendar start over.
        prefs().SetInt("LastReward", 4);
        prefs().SetString("LastRewardTime", bad);
        Make();
        calendar->CheckRewards();
        Later(1);
        EXPECT_EQ(calendar->availableReward, 1);
        EXPECT_EQ(calendar->lastReward, 0);
        EXPECT_EQ(Marks(), "today next     ");
        // The stamp has been looked at several times by now, at the start, by the direct check and
        // as time passed, yet it is reported once.
        EXPECT_EQ(capture.Errors(), 1);
        // The menu built again in the same run finds the same stamp and says nothing more.
        Engine::Reset();
        Make();
        EXPECT_EQ(calendar->availableReward, 1);
        EXPECT_EQ(capture.Errors(), 1);
        ClickDay(1);
        // A new claim replaces the bad stamp. The clock had moved from 10:00 to 11:00, so the new
        // one is the next day at 11:00.
        EXPECT_EQ(StoredStamp(), Local(2026, 12, 24, 11, 0, 0));
        EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    }
}

TEST_F(CalendarTest, AStoredDayTheCalendarLacksStartsOverWithOneErrorLine) {
    // A day after the next day opened: a real stored day 3 would offer day 4.
    for (int bad : {-1, 8, 2147483647}) {
        SCOPED_TRACE(bad);
        Engine::Reset();
        Services::SetPrefs(MakeMemoryPrefStore());
        clock().Set({2026, 12, 23, 10, 0, 0});
        LogCapture capture;
        prefs().SetInt("LastReward", bad);
        // The stamp reads well and is 25 hours old, inside the window from 24 to 48 hours, so only
        // the stored day can be at fault.
        prefs().SetString("LastRewardTime", "2026-12-22T09:00:00.0000000+00:00");
        Make();
        calendar->CheckRewards();
        EXPECT_EQ(calendar->availableReward, 1);
        EXPECT_EQ(calendar->lastReward, 0);
        EXPECT_EQ(capture.Errors(), 1);
        // The payment is measured as a difference, so the check does not depend on the balance
        // before it.
        const int coins = PlayerData::Coins();
        ClickDay(1);
        EXPECT_EQ(PlayerData::Coins(), coins + 100);
        EXPECT_EQ(prefs().GetInt("LastReward"), 1);
    }
}

TEST_F(CalendarTest, AStampFromAnotherOffsetCountsTheSameInstant) {
    // Claimed at 09:05 local on a device five hours east of UTC; this device keeps UTC.
    prefs().SetInt("LastReward", 2);
    // 09:05 at +05:00 is 04:05 UTC on the 22nd. The clock below is one second short of 24 hours
    // past that, and the next second opens day 3.
    prefs().SetString("LastRewardTime", "2026-12-22T09:05:00.0000000+05:00");
    clock().Set({2026, 12, 23, 4, 4, 59});  // 47:59:59 after the claim
    Make();
    EXPECT_EQ(calendar->availableReward, 0);
    // The stamp is held in this device's local time, converted from the stored offset.
    EXPECT_EQ(calendar->lastRewardTime, Local(2026, 12, 22, 4, 5, 0));
    clock().Advance(1);
    calendar->CheckRewards();
    EXPECT_EQ(calendar->availableReward, 3);
}

TEST_F(CalendarTest, KeysCarryTheInstanceAndTheDebugOffsetIsKept) {
    Make([](DailyRewards& d) { d.instanceId = 2; });
    // Set directly, with half an hour that storage will lose: the key holds whole hours, so 26:30
    // is saved as 26.
    calendar->debugTime = std::chrono::duration_cast<CalendarTime::Span>(26h + 30min);
    calendar->ClaimPrize();
    EXPECT_EQ(prefs().GetInt("LastReward_2"), 1);
    EXPECT_EQ(prefs().GetInt("DebugTime_2"), 26);
    EXPECT_TRUE(prefs().HasKey("LastRewardTime_2"));
    // The plain key belongs to instance 0, whose claims must not mix with those of instance 2.
    EXPECT_FALSE(prefs().HasKey("LastReward"));
    // A new start reads the offset back in whole hours.
    Engine::Reset();
    Make([](DailyRewards& d) { d.instanceId = 2; });
    EXPECT_EQ(calendar->debugTime, std::chrono::duration_cast<CalendarTime::Span>(26h));
    calendar->Reset();
    EXPECT_FALSE(prefs().HasKey("LastReward_2"));
    EXPECT_FALSE(prefs().HasKey("LastRewardTime_2"));
    EXPECT_FALSE(prefs().HasKey("DebugTime_2"));
}

TEST_F(CalendarTest, AStoredDebugOffsetBeyondTheCalendarReadsAsItsBound) {
    // 87,840,000 hours: ten thousand years counted as leap years, so the bound covers the calendar
    // and still fits an int.
    constexpr int kBound = 10'000 * 366 * 24;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    for (int stored : {2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        Engine::Reset();
        Services::SetPrefs(MakeMemoryPrefStore());
        LogCapture capture;
        prefs().SetInt("LastReward", 2);
        prefs().SetString("LastRewardTime", "2026-12-23T09:00:00.0000000+00:00");
        prefs().SetInt("DebugTime", stored);
        Make();
        EXPECT_EQ(calendar->debugTime, std::chrono::duration_cast<CalendarTime::Span>(
                                           std::chrono::hours(stored > 0 ? kBound : -kBound)));
        EXPECT_TRUE(capture.Contains("debug offset")) << stored;
        // Thousands of years on: a break, so the calendar restarts at day 1; thousands of
        // years back: behind the claim, nothing opens.
        EXPECT_EQ(calendar->availableReward, stored > 0 ? 1 : 0);
    }
}

TEST_F(CalendarTest, ResumingTheGameChecksAgain) {
    Make();
    calendar->ClaimPrize();
    // Only the clock moves and no frame runs, so the calendar has not noticed the 48 hours.
    // Pausing does not make it look either; resuming does.
    clock().Advance(48 * 3600.0);
    EXPECT_EQ(calendar->availableReward, 0);
    Engine::ApplicationPause(true);
    EXPECT_EQ(calendar->availableReward, 0);
    Engine::ApplicationPause(false);
    EXPECT_EQ(calendar->availableReward, 2);
}

TEST_F(CalendarTest, ThePanelFollowsTheCoinsOnlyWhileEnabled) {
    Make();
    const int registered = PlayerData::OnCoinsChangeCount();
    PlayerData::Coins(1234);
    EXPECT_EQ(ui->textCoins->text(), "1,234");
    ui->gameObject()->SetActive(false);
    // Disabling the panel must take away the one coin handler it had registered, and its calendar
    // handlers too, or a later change would still call into a hidden panel.
    EXPECT_EQ(PlayerData::OnCoinsChangeCount(), registered - 1);
    EXPECT_EQ(calendar->onClaimPrize.Count(), 0);
    EXPECT_EQ(calendar->onInitialize.Count(), 0);
}

TEST_F(CalendarTest, TheHiddenDebugButtonsMoveTheCalendarsClock) {
    Make();
    ClickDay(1);
    ASSERT_NE(ui->buttonAdvanceDay, nullptr);
    EXPECT_FALSE(ui->panelDebug->activeSelf());
    // The handlers are invoked directly because the panel with these buttons is hidden.
    ui->buttonAdvanceHour->onClick.Invoke();
    EXPECT_EQ(calendar->debugTime, std::chrono::duration_cast<CalendarTime::Span>(1h));
    ui->buttonAdvanceDay->onClick.Invoke();
    // One hour and one day make 25 hours, still short of the 48 needed.
    EXPECT_EQ(calendar->availableReward, 0);
    ui->buttonAdvanceDay->onClick.Invoke();  // 49 hours on the calendar's clock
    EXPECT_EQ(calendar->availableReward, 2);
    EXPECT_TRUE(ui->readyToClaim);
    ui->buttonReset->onClick.Invoke();
    EXPECT_FALSE(prefs().HasKey("LastReward"));
    EXPECT_EQ(calendar->debugTime, CalendarTime::Span(0));
    // Reset clears the values in memory as well as the stored keys, so the old claim is forgotten
    // without a reload.
    EXPECT_EQ(calendar->lastRewardTime, CalendarTime::kMinValue);
    EXPECT_FALSE(ui->readyToClaim);
}

TEST_F(CalendarTest, ASingletonCalendarSurvivesLoadsAndASecondWithItsIdGoes) {
    // Calendar objects built by the menu's authoring, kept as references that notice when
    // the object is gone.
    auto make = [](int id) {
        // The flag and id are set inside Build, before the object wakes, because the check for a
        // second calendar depends on both.
        Ref<GameObject> object = Build([id] {
            DailyRewards* d =
                Scenes::AuthorCalendar().calendar->gameObject()->GetComponent<DailyRewards>();
            d->isSingleton = true;
            d->instanceId = id;
            return d->gameObject();
        });
        return object;
    };
    const Ref<GameObject> first = make(0);
    Frames(1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->persistent());
    const Ref<GameObject> second = make(0);
    const Ref<GameObject> other = make(1);
    // One frame passes so that the removal of the duplicate has taken effect before the references
    // are tested.
    Frames(1);
    EXPECT_TRUE(first);
    // The newcomer with id 0 goes and the first one stays, while id 1 has no rival and is kept.
    EXPECT_FALSE(second);
    EXPECT_TRUE(other);
}
