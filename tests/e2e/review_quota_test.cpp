#include <filesystem>

#include "e2e/E2E.h"

class ReviewQuotaE2ETest : public E2ETest {};

// "Rate Us" in four games in a row: the card comes up once in each of the first three, once
// only however often it is asked, and then not at all; the way on is never blocked.
TEST_F(ReviewQuotaE2ETest, TheCardComesUpOnceAGameAndThreeTimesInAYear) {
    const std::string rate =
        "click @MainMenu.requestForRew\n"
        "wait 0.2\n";
    for (int game = 1; game <= 4; ++game) {
        SCOPED_TRACE(game);
        std::string s = game == 1 ? ToMenu() : "wait 5.1\nexpect scene MainMenu\n";
        if (game <= 3) s += rate + "ad review\n";
        // Asked again in the same game (or past the quota): no card stops the Play button.
        s += rate +
             "click @MainMenu.PlayButtonClick\n"
             "wait 0.3\n"
             "expect scene LevelSelection\n";
        RunResult r = RunScript(s);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/review_prompts.json"));
}
