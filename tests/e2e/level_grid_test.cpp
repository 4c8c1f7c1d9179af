#include <string>

#include "e2e/E2E.h"

// The level grid with the stored count of cleared levels anywhere in int, as an edited store
// or a long career leaves it: it opens at once on the page of the level to play.
class LevelGridE2ETest : public E2ETest {};

TEST_F(LevelGridE2ETest, OpensOnThePageOfTheLevelToPlayWhateverLevelHolds) {
    const struct {
        const char* stored;
        const char* current;  // the item of the level to play, and its number
        const char* number;
        const char* page;  // the page label, or "" when the grid has one page
    } cases[] = {
        {"20000", "Level_1", "20001", "1251 / 1251"},
        {"2147483647", "Level_16", "2147483648", "134217728 / 134217728"},
        {"-5", "Level_1", "1", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        for (std::string pref : {std::string("Level ") + k.stored, std::string("CCPA 1")}) {
            RunResult seed = Run("--data-dir '" + dataDir + "' prefs set " + pref);
            ASSERT_EQ(seed.status, 0) << seed.err;
        }
        const std::string item = std::string("Canvas/Levels/Grid/Items/") + k.current;
        std::string s =
            "wait 5.1\n"
            "expect scene MainMenu\n"
            "click @MainMenu.PlayButtonClick\n"
            "wait 0.3\n"
            "expect scene LevelSelection\n"
            "expect active Canvas/List true\n"
            "click Canvas/Tabs/Levels\n"
            "expect active " +
            item +
            "/levelActiveBg true\n"
            "expect text " +
            item + "/levelText " + k.number +
            "\n"
            "expect active Canvas/Levels/Page " +
            (*k.page ? "true" : "false") + "\n";
        if (*k.page) s += std::string("expect text Canvas/Levels/Page \"") + k.page + "\"\n";
        s += "screenshot grid.png\n";
        RunResult r = RunScript(s);
        EXPECT_EQ(r.status, 0) << r.err;
    }
}
