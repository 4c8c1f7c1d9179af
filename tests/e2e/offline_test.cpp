#include <fstream>
#include <iterator>
#include <string>

#include "e2e/E2E.h"

// The game with the network off: every screen still opens and plays, and the requests it
// keeps making fail into one line per kind and a count, not a line each.
class OfflineTest : public E2ETest {
protected:
    std::string Log() {
        std::ifstream f(dataDir + "/popstack.log");
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(OfflineTest, EveryScreenPlaysAndRepeatedFailuresAreLoggedOnceThenCounted) {
    settings["adSettingsUrl"] = "https://settings.popstack.invalid/ad_settings.json";
    settings["connectivityProbeUrl"] = "https://popstack.invalid/ping";
    std::string script = "net off\nad fill mediation off\nad fill second off\n" + ToMenu();
    for (const char* scene :
         {"LevelSelection", "Game", "Shop", "Spin", "DailyReward", "RewardedVideo", "BubbleBoard",
          "ColorPop", "TwoButtons", "Piano", "MainMenu"}) {
        script += std::string("load ") + scene + "\nwait 0.5\nexpect scene " + scene +
                  "\nclick 270 480\nwait 3\n";
    }
    RunResult r = RunScript(script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = Log();
    const std::string probe = "Connectivity probe: no network (switched off)";
    const std::string settingsLine = "Ad settings: no network (switched off)";
    // About 50 probes and a dozen settings requests: one line each, then the counts.
    EXPECT_EQ(Count(log, probe + "\n"), 1) << log;
    EXPECT_EQ(Count(log, probe + " (10 times so far)"), 1) << log;
    EXPECT_EQ(Count(log, settingsLine + "\n"), 1) << log;
    EXPECT_EQ(Count(log, settingsLine), Count(log, settingsLine + " (") + 1) << log;
    EXPECT_NE(log.find(probe + " ("), std::string::npos);
    EXPECT_NE(log.find(" times in all)"), std::string::npos) << log;
    EXPECT_LE(Count(log, "Error: Failed to load rewarded video"), 4) << log;
}
