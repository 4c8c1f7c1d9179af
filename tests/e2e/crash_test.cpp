// Crash safety: the game killed at each sync of a purchase keeps every commit it finished
// and never leaves a toy owned unpaid or paid unowned; and the judge of the trials tells a
// kept store from a lost or torn one.
#include <algorithm>
#include <string>
#include <vector>

#include "crash/CrashTrial.h"
#include "e2e/E2E.h"

using namespace CrashTrial;

namespace {

Stored Int(long long v) {
    Stored s;
    s.whole = v;
    return s;
}

// Makes a finished commit unless end says otherwise. The ids are given by hand and come back in
// Judge's messages, such as "before commit 2".
Commit Done(long id, std::vector<std::pair<std::string, long long>> writes,
            Commit::End end = Commit::End::Done) {
    Commit c;
    c.id = id;
    c.end = end;
    for (const auto& [k, v] : writes) c.writes.emplace_back(k, Int(v));
    return c;
}

// kept tells whether the game holds on to the writes that failed. If it does, they must reach the
// store together with the next commit; if not, they must be absent from it.
Commit Failed(long id, std::vector<std::pair<std::string, long long>> writes, bool kept) {
    Commit c = Done(id, std::move(writes), Commit::End::Failed);
    c.kept = kept;
    return c;
}

}  // namespace

TEST(CrashTrialJudgeTest, TellsAKeptStoreFromALostOrTornOne) {
    // The purchase takes 1000 coins down to 200 and sets Piano, so the 800 coins and the toy have
    // to move together.
    const State s0 = {{"coins", Int(1000)}};
    const Commit consent = Done(1, {{"CCPA", 1}});
    const Commit purchase = Done(2, {{"Piano", 1}, {"coins", 200}});
    // The same writes as purchase, but not finished: the store may hold all of them or none. Both
    // bought and consented are therefore kept, and halfBought is torn.
    Commit underWay = purchase;
    underWay.end = Commit::End::InFlight;
    // The purchase as two commits, as it once was.
    const Commit flagOnly = Done(2, {{"Piano", 1}});
    const Commit coinsOnly = Done(2, {{"coins", 200}});
    const Commit claim = Done(2, {{"AvilableDailyReward", 0}});
    const State consented = {{"coins", Int(1000)}, {"CCPA", Int(1)}};
    const State bought = {{"coins", Int(200)}, {"CCPA", Int(1)}, {"Piano", Int(1)}};
    // When the purchase is one commit, this matches no state along the way. With flagOnly it is
    // exactly the state after commit 2, so only the rule that an owned toy must be paid for can
    // tell that it is torn.
    const State halfBought = {{"coins", Int(1000)}, {"CCPA", Int(1)}, {"Piano", Int(1)}};

    // Each row gives Judge the store at the start, the commits and the store found afterwards. In
    // the torn gift, chest and inbox rows the store agrees with the commits, so the fault to be
    // found is a write that the commit itself left out.
    struct Case {
        const char* what;
        State start;
        std::vector<Commit> commits;
        State after;
        Verdict::Result result;
        const char* detail;  // a part of one detail line; "" for none
    } cases[] = {
        {"every commit there", s0, {consent, purchase}, bought, Verdict::Result::Kept, ""},
        {"the commit under way kept whole",
         s0,
         {consent, underWay},
         bought,
         Verdict::Result::Kept,
         ""},
        {"the commit under way not there",
         s0,
         {consent, underWay},
         consented,
         Verdict::Result::Kept,
         ""},
        {"a finished commit missing",
         s0,
         {consent, purchase},
         consented,
         Verdict::Result::Lost,
         "before commit 2"},
        {"half the commit under way",
         s0,
         {consent, underWay},
         halfBought,
         Verdict::Result::Torn,
         "matches no state"},
        {"owned and unpaid between two commits",
         s0,
         {consent, flagOnly},
         halfBought,
         Verdict::Result::Torn,
         "Piano owned but 0 coins paid"},
        {"paid and not owned between two commits",
         s0,
         {consent, coinsOnly},
         {{"coins", Int(200)}, {"CCPA", Int(1)}},
         Verdict::Result::Torn,
         "800 coins paid and no toy owned"},
        {"a gift claimed and not paid",
         {{"AvilableDailyReward", Int(1)}},
         {claim},
         {{"AvilableDailyReward", Int(0)}},
         Verdict::Result::Torn,
         "daily gift claimed and not paid"},
        {"a chest prize owed and its round not paid",
         {{"spins", Int(10)}},
         {Done(2, {{"ChestPrizeOwed", 120}})},
         {{"spins", Int(10)}, {"ChestPrizeOwed", Int(120)}},
         Verdict::Result::Torn,
         "chest prize owed with no spins spent"},
        {"a chest prize cleared and not paid",
         {{"coins", Int(0)}, {"ChestPrizeOwed", Int(120)}},
         {Done(2, {{"ChestPrizeOwed", 0}})},
         {{"coins", Int(0)}, {"ChestPrizeOwed", Int(0)}},
         Verdict::Result::Torn,
         "chest prize of 120 cleared but 0 coins paid"},
        {"an inbox stage claimed and not paid",
         {{"coins", Int(0)}},
         {Done(2, {{"isClaimed_Bubble", 1}})},
         {{"coins", Int(0)}, {"isClaimed_Bubble", Int(1)}},
         Verdict::Result::Torn,
         "isClaimed_Bubble reached stage 1 and 0 coins paid"},
        {"a failed commit kept and stored with the next",
         s0,
         {consent, Failed(2, {{"coins", 200}}, true), Done(3, {{"Piano", 1}})},
         bought,
         Verdict::Result::Kept,
         "commit 2 failed in the game"},
        {"a failed commit kept and missing after the next",
         s0,
         {consent, Failed(2, {{"coins", 200}}, true), Done(3, {{"Piano", 1}})},
         halfBought,
         Verdict::Result::Torn,
         "matches no state"},
        {"a refused commit not kept",
         s0,
         {consent, Failed(2, {{"coins", 200}, {"Piano", 1}}, false), Done(3, {{"spins", 1}})},
         {{"coins", Int(1000)}, {"CCPA", Int(1)}, {"spins", Int(1)}},
         Verdict::Result::Kept,
         "commit 2 failed in the game"},
        {"an inbox stage claimed with its coins",
         {{"coins", Int(0)}},
         {Done(2, {{"isClaimed_Bubble", 1}, {"coins", 50}})},
         {{"coins", Int(50)}, {"isClaimed_Bubble", Int(1)}},
         Verdict::Result::Kept,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Verdict v = Judge(c.start, c.commits, c.after, "");
        // Names make a failure readable, and the std::string on one side makes this compare the
        // characters rather than two pointers.
        EXPECT_EQ(Name(v.result), std::string(Name(c.result)));
        // An empty detail means Judge must have nothing to say at all. A kept result can still
        // carry a detail, as the rows with a failed commit show.
        if (*c.detail) {
            EXPECT_TRUE(std::any_of(v.details.begin(), v.details.end(), [&](const std::string& d) {
                return d.find(c.detail) != std::string::npos;
            })) << ::testing::PrintToString(v.details);
        } else {
            EXPECT_TRUE(v.details.empty()) << ::testing::PrintToString(v.details);
        }
    }
    // A pair split across commits is found whether or not the kill landed between them.
    Verdict v = Judge(s0, {consent, flagOnly, Done(3, {{"coins", 200}})}, bought, "");
    // The final store is right, so only a walk through the commits shows the gap: after commit 2
    // Piano is owned and the 1000 coins are still there. The size is asserted because the next
    // check reads the first entry.
    ASSERT_EQ(v.splitPairs.size(), 2u);
    EXPECT_NE(v.splitPairs[0].find("commit 2: Piano owned"), std::string::npos);

    // nullopt stands for a store with no state to compare, and the text carries the reason.
    Verdict damaged = Judge(s0, {consent}, std::nullopt, "integrity_check says *** page 2");
    EXPECT_EQ(Name(damaged.result), std::string("damaged"));
}

class CrashE2ETest : public E2ETest {};

TEST_F(CrashE2ETest, KilledAtEverySyncOfAPurchaseTheStoreKeepsEveryCommitAndThePair) {
    std::string why;
    if (!StraceUsable(&why)) GTEST_SKIP() << "kills at each sync need strace: " << why;
    Game game;
    game.binary = POPSTACK_BIN;
    game.script = std::string(POPSTACK_E2E_DIR) + "/scripts/crash_purchase.script";
    // The cache is the same for all runs, while workDir changes for each, so a trial does not
    // start from what an earlier kill left behind.
    game.cacheDir = dataDir + "/cache";
    game.seedPrefs = {{"coins", 1000}};
    game.workDir = dataDir + "/count";
    const int syncs = CountSyncs(game);
    // With a count of 0 the loop below would pass without a single kill, and a negative count
    // means the script failed.
    ASSERT_GT(syncs, 0) << "the purchase does not play through under strace";

    // Set when Piano is among the keys of a commit under way at a kill. Without it the test could
    // pass with kills that landed only before or after the purchase was written.
    bool purchaseInterrupted = false;
    for (int n = 1; n <= syncs; ++n) {
        SCOPED_TRACE("killed at sync " + std::to_string(n));
        game.workDir = dataDir + "/sync-" + std::to_string(n);
        Plan plan;
        plan.kill = Plan::Kill::AtSync;
        plan.sync = n;
        Verdict v = RunTrial(game, plan);
        // A game that ran to its end would also leave a kept store, which proves nothing about a
        // kill.
        EXPECT_TRUE(v.killed);
        EXPECT_EQ(Name(v.result), std::string("kept")) << ::testing::PrintToString(v.details);
        EXPECT_TRUE(v.splitPairs.empty()) << ::testing::PrintToString(v.splitPairs);
        const auto& keys = v.inFlightKeys;
        if (std::find(keys.begin(), keys.end(), "Piano") != keys.end()) purchaseInterrupted = true;
    }
    // Some kill landed on the purchase's own commit.
    EXPECT_TRUE(purchaseInterrupted);
}
