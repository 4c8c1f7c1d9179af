/*
 * Checks the number that counts on a coin label and the coins that fly to it, first as a bare
 * counter stepped by hand, then as a component inside loaded scenes. Screens() pairs a way to open
 * each paying screen with a way to pay on it, and one test walks that table; the fixture's public
 * Wait, Step and Watch let the table's lambdas drive its protected helpers. Tests that call Play
 * themselves store the new coins first, because the label has to end on what PlayerData holds, not
 * just on the number it was given.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "menus/LeftSideBarItem.h"
#include "menus/PopupPanel.h"
#include "platform/engine/NumberFormat.h"
#include "rewards/CloudClock.h"
#include "rewards/CoinCount.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "rewards/DailyRewards.h"
#include "rewards/InBoxItem.h"
#include "rewards/RewadedScene.h"
#include "rewards_fixture.h"
#include "rewards_inbox_button.h"
#include "scenes/CalendarPanel.h"
#include "scenes/InboxPanel.h"

namespace {

// ---- The count: a table of starts, totals and steps ----

struct CountCase {
    const char* name;
    int from;
    int to;
    float seconds;
    // Time fed to each Advance. With 0.4 against a count of 0.9 seconds, the third step reaches
    // 1.2, so the count has to stop on the total even when a frame runs past its end.
    float step;
};

TEST(CoinCountTest, EndsExactlyOnTheTotalAndNeverLeavesTheWayThere) {
    const CountCase cases[] = {
        {"a small gift", 0, 50, 0.9f, 1.0f / 60},
        {"one coin", 99, 100, 0.9f, 1.0f / 60},
        {"a large prize", 1'234, 2'147'483'000, 0.9f, 1.0f / 60},
        {"a spend counts down", 500, 120, 0.9f, 1.0f / 60},
        {"long frames", 0, 1000, 0.9f, 0.4f},
        {"no time at all", 10, 60, 0.0f, 1.0f / 60},
    };
    for (const CountCase& c : cases) {
        CoinCount count;
        count.Start(c.from, c.to, c.seconds);
        // Sorted because a count may go down: from 500 to 120 the allowed range is 120 to 500.
        const int lo = std::min(c.from, c.to), hi = std::max(c.from, c.to);
        int last = c.from;
        // A 0.9 second count takes about 54 steps of 1/60, so 200 is ample. The cap turns a count
        // that never ends into a failure below instead of a hang.
        for (int i = 0; i < 200 && count.counting(); ++i) {
            count.Advance(c.step);
            const int v = count.shown();
            EXPECT_GE(v, lo) << c.name;
            EXPECT_LE(v, hi) << c.name;
            // Always towards the total.
            EXPECT_TRUE(c.to >= c.from ? v >= last : v <= last) << c.name;
            last = v;
        }
        EXPECT_FALSE(count.counting()) << c.name;
        EXPECT_EQ(count.shown(), c.to) << c.name;
    }
}

TEST(CoinCountTest, ASecondTotalCarriesOnFromTheNumberShown) {
    CoinCount count;
    count.Start(0, 100, 0.9f);
    // 27 steps of 1/60 are 0.45 seconds, half the time but not necessarily half the coins, so only
    // a value strictly between 0 and 100 is required.
    for (int i = 0; i < 27; ++i) count.Advance(1.0f / 60);
    const int halfway = count.shown();
    ASSERT_GT(halfway, 0);
    ASSERT_LT(halfway, 100);
    // Only the new total and its time are passed. The start is the number on show, so nothing may
    // change until the next Advance.
    count.Retarget(250, 0.9f);
    EXPECT_EQ(count.shown(), halfway);
    int last = halfway;
    while (count.counting()) {
        count.Advance(1.0f / 60);
        EXPECT_GE(count.shown(), last);
        EXPECT_LE(count.shown(), 250);
        last = count.shown();
    }
    EXPECT_EQ(count.shown(), 250);
}

// ---- The component on a screen: every screen that pays coins plays it once ----

class CoinFlightTest : public RewardsFixture {
public:
    // For the table's steps.
    void Wait(float s) { Seconds(s); }
    void Step(int n) { Frames(n); }
    void Watch(const Component* asker) { WatchAVideo(asker); }

protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Both classes hold state that outlives a test, so it is cleared before each test and
        // again in TearDown.
        CloudClockBuilder::ResetForTests();
        DailyRewards::ResetForTests();
        SceneManager::Register("Calendar", [] { Scenes::AuthorCalendar(); });
        SceneManager::Register("Inbox", [] { Scenes::AuthorInbox(AuthorInboxButton()); });
    }
    void TearDown() override {
        CloudClockBuilder::ResetForTests();
        DailyRewards::ResetForTests();
        RewardsFixture::TearDown();
    }
    // Null when the path finds nothing and also when the object has no CoinFlight, so a caller
    // that isn't sure of the path must check before using it.
    static CoinFlight* Flight(const std::string& path) {
        GameObject* o = FindPath(path);
        return o ? o->GetComponent<CoinFlight>() : nullptr;
    }
    // Looks at direct children of the flight layer only. Zero after a flight means its coins were
    // removed, not merely hidden.
    static int FlyingCoins(CoinFlight* f) {
        int n = 0;
        for (Transform* t : f->transform().children())
            if (t->gameObject()->name() == "FlyingCoin") ++n;
        return n;
    }
};

// A row's open must leave the screen ready without paying, and its pay must return with the coins
// already stored: the test reads played() as 0 between the two and the stored coins right after.
struct ScreenCase {
    const char* screen;
    std::function<void(CoinFlightTest*)> open;
    std::function<void(CoinFlightTest*)> pay;
    const char* flight;  // the flight layer
    const char* label;   // the coin label it counts on
};

std::vector<ScreenCase> Screens() {
    return {
        {"the wheel", [](CoinFlightTest*) { SceneManager::LoadNow("Spin"); },
         [](CoinFlightTest* t) {
             // The wait must outlast the turn, so that the prize is stored when pay returns, yet
             // end while the "+N" is still up, which is checked one frame later.
             FindPath("Canvas/SpinButton")->GetComponent<Button>()->Click();
             t->Wait(3.2f);
         },
         "Canvas/Flight", "Canvas/Coins/Pill/Count"},
        {"the daily gift", [](CoinFlightTest*) { SceneManager::LoadNow("DailyReward"); },
         [](CoinFlightTest*) { FindPath("Canvas/Claim")->GetComponent<Button>()->Click(); },
         "Canvas/Flight", "Canvas/Coins/Count"},
        {"a calendar day",
         [](CoinFlightTest* t) {
             SceneManager::LoadNow("Calendar");
             t->Step(1);
             FindPath("Calendar/DailyRewards/Panel")->GetComponent<PopupPanel>()->Open();
         },
         [](CoinFlightTest*) {
             FindPath("Calendar/DailyRewards/Panel/Card/Days/Day1")
                 ->GetComponent<Button>()
                 ->Click();
         },
         "Calendar/DailyRewards/Panel/Flight", "Calendar/DailyRewards/Panel/Card/Coins/Count"},
        {"an inbox claim",
         [](CoinFlightTest* t) {
             PlayerData::SetInt("iSPlayedBubble", 1);
             SceneManager::LoadNow("Inbox");
             t->Step(1);
             FindPath("Inbox/Manager/Panel")->SetActive(true);
         },
         [](CoinFlightTest*) {
             // Calls the item's claim handler directly, so this row doesn't depend on the button
             // being wired to it.
             FindPath("Inbox/Manager/Panel/Card/List/Bubble")
                 ->GetComponent<InBoxItem>()
                 ->OnClaimButtonClick();
         },
         "Inbox/Manager/Panel/Flight", "Inbox/Manager/Panel/Card/Coins/Count"},
        {"a video's coins", [](CoinFlightTest*) { SceneManager::LoadNow("RewardedVideo"); },
         [](CoinFlightTest* t) {
             // A watched video is paid by a check that comes about a second later, and 1.05
             // seconds goes just past it.
             t->Watch(FindObjectOfType<RewadedScene>());
             t->Wait(1.05f);
         },
         "Canvas/Flight", "Canvas/Coins/Count"},
    };
}

TEST_F(CoinFlightTest, EveryScreenShowsEachPaidRewardOnceAndEndsOnTheStoredCoins) {
    for (const ScreenCase& c : Screens()) {
        SCOPED_TRACE(c.screen);
        // Starting each row from zero makes the stored total equal to the reward, so the same
        // number serves for the "+N" and for the label.
        PlayerData::Coins(0);
        c.open(this);
        Frames(2);
        CoinFlight* flight = Flight(c.flight);
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->played(), 0);
        c.pay(this);
        const int paid = PlayerData::Coins();
        ASSERT_GT(paid, 0);
        EXPECT_EQ(flight->played(), 1);
        Frames(1);
        const Text* plus = flight->plus;
        EXPECT_TRUE(plus->gameObject()->activeInHierarchy());
        EXPECT_EQ(plus->text(), "+" + FormatCoins(paid));
        Seconds(2.0f);
        EXPECT_EQ(flight->played(), 1) << "one reward, one moment";
        EXPECT_FALSE(flight->counting());
        EXPECT_EQ(TextAt(c.label), FormatCoins(paid));
        EXPECT_EQ(FlyingCoins(flight), 0);
        EXPECT_FALSE(plus->gameObject()->activeInHierarchy());
    }
}

TEST_F(CoinFlightTest, ARefusedRewardShowsNothing) {
    // At INT_MAX no gift fits, so the claim is refused and must not start a flight.
    PlayerData::Coins(INT_MAX);
    Open("DailyReward");
    Click("Canvas/Claim");
    EXPECT_EQ(Flight("Canvas/Flight")->played(), 0);
}

TEST_F(CoinFlightTest, ASecondRewardWhileOneFliesCountsOnWithoutJumpingBack) {
    Open("RewardedVideo");
    CoinFlight* flight = Flight("Canvas/Flight");
    Text* label = flight->label;
    auto* scene = FindObjectOfType<RewadedScene>();
    // Two videos' worth of coins, the second paid while the first still counts.
    PlayerData::Coins(50);
    // Play takes the old and the new total and doesn't store anything, hence the separate write to
    // PlayerData before it.
    flight->Play(scene->transform(), 0, 50);
    Frames(20);
    const int mid = flight->shown();
    ASSERT_GT(mid, 0);
    ASSERT_LT(mid, 50);
    PlayerData::Coins(150);
    // Starts at 50 on paper while the label still shows less. The count has to go on from the
    // label's own number, so no later frame may show less than mid.
    flight->Play(scene->transform(), 50, 150);
    int last = mid;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Reads the text the player sees rather than shown(). Numbers up to 150 have no thousands
        // separator that could cut the parse short.
        const int shown = std::stoi(label->text());
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 150);
        last = shown;
    }
    EXPECT_EQ(label->text(), "150");
    EXPECT_EQ(flight->played(), 2);
}

TEST_F(CoinFlightTest, CoinsSpentWhileItCountsEndItOnTheStoredTotal) {
    Open("RewardedVideo");
    CoinFlight* flight = Flight("Canvas/Flight");
    PlayerData::Coins(300);
    // The flight is told to end on 300, so a label that finishes on 120 shows that the stored
    // total wins over the one passed in.
    flight->Play(FindObjectOfType<RewadedScene>()->transform(), 0, 300);
    Frames(10);
    PlayerData::Coins(120);  // spent elsewhere meanwhile
    Seconds(2.0f);
    EXPECT_EQ(flight->label->text(), "120");
}

TEST_F(CoinFlightTest, WithReducedMotionTheTotalShowsAtOnceAndNoCoinFlies) {
    // The player's reduced-motion switch, as the settings store it.
    PlayerData::SetInt("ReducedMotion", 1);
    Open("DailyReward");
    Click("Canvas/Claim");
    CoinFlight* flight = Flight("Canvas/Flight");
    // The reward still counts as played although nothing moves. The test lets no time pass after
    // the claim, so the label must already hold the total.
    EXPECT_EQ(flight->played(), 1);
    EXPECT_EQ(TextAt("Canvas/Coins/Count"), FormatCoins(PlayerData::Coins()));
    EXPECT_FALSE(flight->counting());
    EXPECT_EQ(FlyingCoins(flight), 0);
    // The "+N" still says what came.
    EXPECT_TRUE(flight->plus->gameObject()->activeInHierarchy());
}

}  // namespace
