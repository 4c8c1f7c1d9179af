// Paired writes of the player's record go in one commit, and its arithmetic saturates.
#include <climits>
#include <string>
#include <vector>

#include "state/GameConstants.h"
#include "state/Saturating.h"
#include "state/TimeManager.h"
#include "state_test_fixture.h"
#include "support/CommitLog.h"

namespace {

// Puts a CommitLog in place of the store, so that tests can see which keys were written together.
// Services owns the log, and log_ only points to it.
class PairedWritesTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        auto store = std::make_unique<CommitLog>();
        log_ = store.get();
        Services::SetPrefs(std::move(store));
    }
    CommitLog& log() { return *log_; }
    // A time is stored as six keys, so "Gift" gives "Gift_year", "Gift_month" and so on to
    // "Gift_seconds".
    static CommitLog::Keys TimeKeys(const std::string& base) {
        CommitLog::Keys keys;
        for (const char* s : {"_year", "_month", "_date", "_hour", "_min", "_seconds"})
            keys.insert(base + s);
        return keys;
    }
    // The set is taken by value, so the caller's own keys stay as they were.
    static CommitLog::Keys With(CommitLog::Keys keys, std::vector<std::string> more) {
        keys.insert(more.begin(), more.end());
        return keys;
    }

private:
    CommitLog* log_ = nullptr;
};

// Appends each announced value to a vector owned by the test, which shows both how often an event
// came and with what value.
struct Recorder {
    std::vector<int>* seen;
    void OnChange(int v) { seen->push_back(v); }
};

}  // namespace

TEST(SaturatingTest, StopsAtTheBoundsInsteadOfWrapping) {
    struct Case {
        int a, b, sum, difference;
    } cases[] = {
        {2, 3, 5, -1},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX},
        {-1, INT_MIN, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, -1, INT_MAX},
    };
    // 0 - INT_MIN would be one above INT_MAX and is held there, while -1 - INT_MIN is exactly
    // INT_MAX and needs no limit. INT_MAX + INT_MIN is -1, so mixed signs add normally.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
    }
}

TEST_F(PairedWritesTest, ABatchIsOneCommitAndRaisesTheEventsOfWhatItTouched) {
    std::vector<int> coins, spins;
    Recorder c{&coins}, s{&spins};
    PlayerData::ResigterOnCoinsChange(&c, &Recorder::OnChange);
    PlayerData::ResigterOnSpinsChange(&s, &Recorder::OnChange);

    ASSERT_TRUE(
        PlayerData::Write(PrefBatch().SetInt("Piano", 1).SetInt(PlayerData::kCoinsKey, 40)));
    EXPECT_EQ(log().commits, (std::vector<CommitLog::Keys>{{"Piano", "coins"}}));
    EXPECT_EQ(coins, (std::vector<int>{40}));
    EXPECT_TRUE(spins.empty());

    // "other" has no listener here, and the coins are not in this batch, so their record must not
    // grow.
    PlayerData::Write(PrefBatch().SetInt(PlayerData::kSpinsKey, 3).SetInt("other", 1));
    EXPECT_EQ(coins, (std::vector<int>{40}));
    EXPECT_EQ(spins, (std::vector<int>{3}));
}

TEST_F(PairedWritesTest, FirstRunSeedingAndTimestampsAreOneCommitEach) {
    PlayerData::SeedFirstDailyGift();
    PlayerData::SeedStartingSpins();
    PlayerData::SetTime("Other", ToCustom(kStart));
    // Three calls must give three commits in the order of the calls. Each seeding writes its six
    // time keys together with its two flags or counts, eight keys in one commit.
    EXPECT_EQ(log().commits,
              (std::vector<CommitLog::Keys>{
                  With(TimeKeys(GameConstants::DailyRewardTimeKey),
                       {"DailyRewardFirst", "AvilableDailyReward"}),
                  With(TimeKeys(GameConstants::spinTimeKey), {"spinFirstTime", "spins"}),
                  TimeKeys("Other"),
              }));
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 1);
    EXPECT_EQ(PlayerData::Spins(), GameConstants::totalSpins);
    EXPECT_EQ(PlayerData::GetTime(GameConstants::spinTimeKey), ToCustom(kStart));
}

TEST_F(PairedWritesTest, ATimerRestartGoesIntoTheCallersBatch) {
    PlayerData::SetTime("Gift", Ago(300));
    // Drops the commit made by SetTime above, so that the log shows just what follows.
    log().commits.clear();
    bool ready = false;
    int credit = 0;
    PrefBatch batch;
    EXPECT_EQ(TimeManager::GetTimeDifrance(ready, credit, "Gift", 5, batch), "");
    EXPECT_TRUE(ready);
    EXPECT_EQ(credit, 1);
    EXPECT_TRUE(log().commits.empty());  // nothing stored yet
    // The restarted time waits in the batch, so the store still gives the old one. Only Write
    // makes the restart and the gift count real, and it does so together.
    EXPECT_EQ(PlayerData::GetTime("Gift"), Ago(300));
    batch.SetInt("AvilableDailyReward", 1);
    PlayerData::Write(batch);
    EXPECT_EQ(log().commits,
              (std::vector<CommitLog::Keys>{With(TimeKeys("Gift"), {"AvilableDailyReward"})}));
    EXPECT_EQ(PlayerData::GetTime("Gift"), Ago(0));
}
