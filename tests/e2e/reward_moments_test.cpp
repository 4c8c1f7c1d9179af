// The reward moments played through the real game: where coins are paid, "+N" rises and the
// coin display counts up to exactly what was stored; a completed board throws confetti; a
// bought toy says "Unlocked!". Each moment is screenshot in the test's directory.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/E2E.h"

namespace {

// A coin label's or a "+N"'s number: digits only ("1,250" and "+1,250" read 1250).
int Number(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

class RewardMomentsE2ETest : public E2ETest {
protected:
    void Seed(const std::string& key, int value) {
        RunResult r =
            Run("--data-dir '" + dataDir + "' prefs set " + key + " " + std::to_string(value));
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // An object of a dump the script wrote: its text, or nothing when it is not there.
    std::optional<nlohmann::json> Object(const std::string& dump, const std::string& path) {
        std::ifstream in(dataDir + "/" + dump);
        if (!in) return std::nullopt;
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        for (const auto& o : j["objects"])
            if (o.value("path", "") == path) return o;
        return std::nullopt;
    }
    std::string TextOf(const std::string& dump, const std::string& path) {
        auto o = Object(dump, path);
        return o ? o->value("text", "<no text>") : "<missing>";
    }
    bool Shot(const std::string& file) {
        std::ifstream in(dataDir + "/" + file, std::ios::binary | std::ios::ate);
        return in && in.tellg() > 1000;
    }
};

struct PaidCase {
    const char* name;
    const char* seedKey;  // a stored value the case needs, or nullptr
    int seedValue;
    std::string open;  // after the launch: to the screen
    std::string pay;   // what pays (then the moment plays)
    std::string flight;
    std::string label;
};

std::vector<PaidCase> PaidCases() {
    const std::string cal = "Calendar/DailyRewards/Panel";
    const std::string inbox = "Inbox/Manager/Panel";
    return {
        {"wheel", nullptr, 0, "load Spin\nwait 0.5\n", "click Canvas/SpinButton\nwait 0.75\n",
         "Canvas/Flight", "Canvas/Coins/Pill/Count"},
        {"daily_gift", nullptr, 0, "load DailyReward\nwait 0.5\n", "click Canvas/Claim\n",
         "Canvas/Flight", "Canvas/Coins/Count"},
        {"calendar_day", nullptr, 0, "click Canvas/SideBar/daily7DayRewardButton\nwait 0.5\n",
         "click " + cal + "/Card/Days/Day1\n", cal + "/Flight", cal + "/Card/Coins/Count"},
        {"inbox_claim", "iSPlayedBubble", 1, "click Canvas/InboxButton\nwait 0.5\n",
         "click " + inbox + "/Card/List/Bubble/Claim\n", inbox + "/Flight",
         inbox + "/Card/Coins/Count"},
        {"video_coins", nullptr, 0, "load RewardedVideo\nwait 2.5\n",
         "click Canvas/Watch\nad finish\nwait 1.1\n", "Canvas/Flight", "Canvas/Coins/Count"},
    };
}

TEST_F(RewardMomentsE2ETest, EveryPaidRewardShowsPlusNAndCountsToTheStoredCoins) {
    for (const PaidCase& c : PaidCases()) {
        SCOPED_TRACE(c.name);
        const std::string n = c.name;
        // Each case on a fresh store.
        for (const char* f :
             {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "notifications.sqlite",
              "notifications.sqlite-wal", "notifications.sqlite-shm"})
            std::filesystem::remove(dataDir + "/" + f);
        if (c.seedKey) Seed(c.seedKey, c.seedValue);
        // Three looks a second apart from just after the payment (the wheel turns one, two or
        // three seconds, as the run's draws have it): "+N" is up in one of them.
        std::string script = ToMenu() + c.open + "dump " + n + "_before.json\n" + c.pay;
        for (int i = 0; i < 3; ++i) {
            const std::string at = n + "_moment" + std::to_string(i);
            script += std::string(i == 0 ? "wait 0.3\n" : "wait 1\n") + "screenshot " + at +
                      ".png\ndump " + at + ".json\n";
        }
        script += "wait 2.5\nexpect active " + c.flight + "/Plus false\nscreenshot " + n +
                  "_after.png\ndump " + n + "_after.json\n";
        RunResult r = RunScript(script);
        ASSERT_EQ(r.status, 0) << r.err;
        const int before = Number(TextOf(n + "_before.json", c.label));
        const int stored = std::stoi(Pref("coins"));
        ASSERT_GE(before, 0);
        ASSERT_GT(stored, before);
        std::string moment;
        for (int i = 0; i < 3 && moment.empty(); ++i) {
            const std::string at = n + "_moment" + std::to_string(i);
            auto plus = Object(at + ".json", c.flight + "/Plus");
            if (plus && plus->value("active", false)) moment = at;
        }
        ASSERT_FALSE(moment.empty()) << "no \"+N\" seen";
        EXPECT_EQ(Number(TextOf(moment + ".json", c.flight + "/Plus")), stored - before);
        const int mid = Number(TextOf(moment + ".json", c.label));
        EXPECT_GE(mid, before);
        EXPECT_LE(mid, stored);
        EXPECT_EQ(Number(TextOf(n + "_after.json", c.label)), stored);
        EXPECT_TRUE(Shot(moment + ".png"));
        EXPECT_TRUE(Shot(n + "_after.png"));
    }
}

TEST_F(RewardMomentsE2ETest, ACompletedBoardThrowsConfetti) {
    std::string s = ToMenu() +
                    "load BubbleBoard\n"
                    "wait 0.5\n";
    for (int i = 0; i < 48; ++i) s += "click Canvas/Board/Sheet/Bubble_" + std::to_string(i) + "\n";
    s += "wait 1.3\n"
         "expect active Canvas/CompletePanel true\n"
         "screenshot confetti.png\n";
    RunResult r = RunScript(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Shot("confetti.png"));
}

TEST_F(RewardMomentsE2ETest, ABoughtToySaysUnlocked) {
    Seed("coins", 5000);
    RunResult r = RunScript(ToMenu() +
                            "click @MainMenu.PlayButtonClick\n"
                            "wait 0.2\n"
                            "click Canvas/List/Piano\n"
                            "wait 0.5\n"
                            "expect scene Piano\n"
                            "expect active Canvas/Unlocked/Banner true\n"
                            "expect text Canvas/Unlocked/Banner/Name Piano\n"
                            "screenshot unlocked_piano.png\n"
                            "wait 2.5\n"
                            "expect active Canvas/Unlocked/Banner false\n"
                            "load Shop\n"
                            "wait 0.6\n"
                            "click Canvas/Card/TwoButtons/Buy\n"
                            "wait 0.4\n"
                            "expect active Canvas/Unlocked/Banner true\n"
                            "screenshot unlocked_shop.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Shot("unlocked_piano.png"));
    EXPECT_TRUE(Shot("unlocked_shop.png"));
}

}  // namespace
