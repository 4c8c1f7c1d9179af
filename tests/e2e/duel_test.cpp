/*
 * Plays duel rounds from script files and checks what they leave behind: the stored coins and the
 * events in the analytics file. A win against the computer pays 40 coins, and a round between two
 * players pays none. The seed is fixed for both runs, and DuelEvents comes after the run because
 * it reads the file from the test's data directory.
 */
#include <fstream>
#include <vector>

#include "e2e/E2E.h"

namespace {
// The duel's analytics lines, in order.
std::vector<nlohmann::json> DuelEvents(const std::string& dataDir) {
    std::ifstream in(dataDir + "/analytics.jsonl");
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON gives a discarded value, which is_object
        // then drops. rfind from position 0 matches only at the start of the name.
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.value("name", "").rfind("Duel_", 0) == 0) out.push_back(e);
    }
    return out;
}
}  // namespace

class DuelE2ETest : public E2ETest {};

TEST_F(DuelE2ETest, BeatingExactPaysFortyCoinsOnce) {
    RunResult r = RunScriptFile("duel_exact.script", "--seed 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("coins"), "40");
    EXPECT_EQ(Pref("iSPlayedDuel"), "1");
    const auto events = DuelEvents(dataDir);
    // The third event is the start of another round, and the coins still stand at 40 by then.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "Duel_RoundStart");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"mode", "computer"}, {"level", "exact"}}));
    EXPECT_EQ(events[1]["name"], "Duel_RoundEnd");
    EXPECT_EQ(events[1]["params"],
              (nlohmann::json{{"mode", "computer"}, {"level", "exact"}, {"outcome", "win"}}));
    EXPECT_EQ(events[2]["name"], "Duel_RoundStart");
}

TEST_F(DuelE2ETest, ATwoPlayerRoundEndsWithItsWinnerAndNoCoins) {
    RunResult r = RunScriptFile("duel_two_players.script", "--seed 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("coins"), "null");
    EXPECT_EQ(Pref("iSPlayedDuel"), "1");
    const auto events = DuelEvents(dataDir);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["params"],
              (nlohmann::json{{"mode", "two_players"}, {"level", "none"}, {"outcome", "player1"}}));
}
