#include <fstream>
#include <string>

#include "e2e/E2E.h"

class InboxChestE2ETest : public E2ETest {
protected:
    void Seed(const std::string& key, int value) {
        RunResult r =
            Run("--data-dir '" + dataDir + "' prefs set " + key + " " + std::to_string(value));
        ASSERT_EQ(r.status, 0) << r.err;
    }
    bool Exists(const std::string& file) { return std::ifstream(dataDir + "/" + file).good(); }
    static std::string Message(const std::string& key) {
        return "Inbox/Manager/Panel/Card/List/" + key;
    }
    static std::string Chests(const std::string& below) { return "ChestGame/Game/Panel/" + below; }
    // The coins every opened chest paid, as the game logged them.
    static int LoggedPrizes(const std::string& err, int* count) {
        int paid = 0;
        *count = 0;
        const std::string mark = "coins";
        for (size_t at = 0; (at = err.find("Chest prize Prize", at)) != std::string::npos; ++at) {
            const size_t colon = err.find(": ", at);
            paid += std::stoi(err.substr(colon + 2));
            ++*count;
        }
        return paid;
    }
};

TEST_F(InboxChestE2ETest, APlayedBoardFillsTheInboxAndItsStagesPay) {
    // The piano was played ten times and two stages are claimed already.
    Seed("iSPlayedPiano", 10);
    Seed("isClaimed_Piano", 2);
    std::string s = ToMenu() +
                    "wait 0.1\n"
                    "expect text Canvas/InboxButton/Alarm/Text 1\n"
                    "click @MainMenu.PlayButtonClick\n"
                    "wait 0.2\n"
                    "click Canvas/List/Bubble\n"
                    "wait 0.2\n"
                    "expect scene BubbleBoard\n";
    for (int i = 0; i < 48; ++i) s += "click Canvas/Board/Sheet/Bubble_" + std::to_string(i) + "\n";
    s += "wait 1.1\n"
         "expect pref iSPlayedBubble 1\n"
         "click Canvas/CompletePanel/Card/Home\n"
         "wait 0.2\n"
         "expect ad interstitial\n"
         "ad close\n"
         "expect scene MainMenu\n"
         "expect text Canvas/InboxButton/Alarm/Text 2\n"
         "expect active Canvas/InboxButton/Glow true\n"
         "screenshot menu.png\n"
         "click Canvas/InboxButton\n"
         "wait 0.5\n"
         "screenshot inbox.png\n"
         "expect text " +
         Message("Bubble/Task") +
         " \"Play Bubble Pop.\"\n"
         "expect text " +
         Message("Piano/Task") +
         " \"Play Piano 10 times.\"\n"
         "click " +
         Message("Bubble/Claim") +
         "\n"
         "expect pref coins 50\n"
         "expect pref isClaimed_Bubble 1\n"
         "expect text Canvas/InboxButton/Alarm/Text 1\n"
         // A second press before the message refreshes pays nothing.
         "click " +
         Message("Bubble/Claim") +
         "\n"
         "expect pref coins 50\n"
         "wait 1.6\n"
         "expect text " +
         Message("Bubble/Task") +
         " \"Play Bubble Pop 3 times.\"\n"
         "expect text " +
         Message("Bubble/Bar/Progress") +
         " 3/1\n"
         "expect active " +
         Message("Bubble/Claim/Off") +
         " true\n"
         "click " +
         Message("Bubble/Claim") +
         "\n"
         "expect pref coins 50\n"
         // The third stage of the piano pays three times its base and the message goes.
         "click " +
         Message("Piano/Claim") +
         "\n"
         "expect pref coins 320\n"
         "expect pref isClaimed_Piano 3\n"
         "expect text Canvas/InboxButton/Alarm/Text 0\n"
         "expect active Canvas/InboxButton/Alarm false\n"
         "wait 1.6\n"
         "expect active " +
         Message("Piano") +
         " false\n"
         "screenshot inbox_claimed.png\n"
         // The back key closes the inbox as its close button does.
         "key escape\n"
         "wait 0.1\n"
         "expect active Inbox/Manager/Panel false\n"
         "expect text Canvas/Coins 320\n";
    RunResult r = RunScript(s);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Exists("inbox.png"));
    EXPECT_EQ(Pref("coins"), "320");
    // On the next visit there is no message for the piano at all.
    r = RunScript(
        "wait 5.1\nexpect scene MainMenu\nclick Canvas/InboxButton\nwait 0.5\n"
        "dump tree.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream f(dataDir + "/tree.json");
    const nlohmann::json tree = nlohmann::json::parse(f);
    EXPECT_EQ(tree.dump().find("\"" + Message("Piano") + "\""), std::string::npos);
    EXPECT_NE(tree.dump().find("\"" + Message("Bubble") + "\""), std::string::npos);
}

TEST_F(InboxChestE2ETest, ChestsCostTenFifteenAndTwentySpinsAndPayTheirPrizes) {
    Seed("spinFirstTime", 1);
    Seed("spins", 45);
    RunResult r = RunScript(ToMenu() +
                            "wait 0.1\n"
                            "expect active Canvas/SideBar/chestGameButton/Alarm true\n"
                            "click Canvas/SideBar/chestGameButton\n"
                            "wait 0.5\n"
                            "screenshot chests.png\n"
                            "expect text " +
                            Chests("Card/Spins") +
                            " 45\n"
                            "expect text " +
                            Chests("Card/Cost") +
                            " \"Open a chest for 10 spins\"\n"
                            "click " +
                            Chests("Card/Chests/Chest1") +
                            "\n"
                            "expect pref spins 35\n"
                            // Another chest while this one opens: nothing.
                            "click " +
                            Chests("Card/Chests/Chest2") +
                            "\n"
                            "expect pref spins 35\n"
                            "wait 0.75\n"
                            "screenshot chest_open.png\n"
                            "wait 0.75\n"
                            "expect active " +
                            Chests("Card/Reward") +
                            " true\n"
                            // The open chest again: no round, nothing spent.
                            "click " +
                            Chests("Card/Chests/Chest1") +
                            "\n"
                            "expect pref spins 35\n"
                            "click " +
                            Chests("Card/Chests/Chest5") +
                            "\n"
                            "expect pref spins 20\n"
                            "wait 1.5\n"
                            "click " +
                            Chests("Card/Chests/Chest3") +
                            "\n"
                            "expect pref spins 0\n"
                            // Short of the next chest: the spin reminders and a review request,
                            // whose card waits until the chest's coins have landed.
                            "wait 2\n"
                            "ad review\n"
                            "expect notification 9 SpinReward_30m\n"
                            "expect notification 12 SpinReward_119m\n"
                            "expect text " +
                            Chests("Card/Cost") +
                            " \"Open a chest for 25 spins\"\n"
                            "click " +
                            Chests("Card/Chests/Chest2") +
                            "\n"
                            "expect active " +
                            Chests("BuyPopUp") +
                            " true\n"
                            "expect pref spins 0\n"
                            "screenshot chest_buy.png\n"
                            "click " +
                            Chests("BuyPopUp/Card/Close") +
                            "\n"
                            "expect active " +
                            Chests("BuyPopUp") +
                            " false\n"
                            "click " +
                            Chests("Card/Close") +
                            "\n"
                            "expect active " +
                            Chests("") +
                            " false\n"
                            "expect scene MainMenu\n"
                            // No spins for the next chest: the badge goes out as the panel
                            // closes.
                            "expect active Canvas/SideBar/chestGameButton/Alarm false\n");
    EXPECT_EQ(r.status, 0) << r.err;
    int prizes = 0;
    const int paid = LoggedPrizes(r.err, &prizes);
    EXPECT_EQ(prizes, 3);
    EXPECT_EQ(Pref("coins"), std::to_string(paid));
    EXPECT_GE(paid, 300);
}

TEST_F(InboxChestE2ETest, AVideoFromTheBuyPopUpGivesOneSpin) {
    Seed("spinFirstTime", 1);
    Seed("spins", 3);
    RunResult r = RunScript(ToMenu() +
                            "wait 1\n"
                            "click Canvas/SideBar/chestGameButton\n"
                            "wait 0.5\n"
                            "click " +
                            Chests("Card/Chests/Chest1") +
                            "\n"
                            "expect active " +
                            Chests("BuyPopUp/Card/WatchVideo") +
                            " true\n"
                            "click " +
                            Chests("BuyPopUp/Card/WatchVideo") +
                            "\n"
                            "expect ad rewarded\n"
                            "expect pref spins 3\n"
                            "ad finish\n"
                            "wait 1.1\n"
                            "expect pref spins 4\n"
                            "expect text " +
                            Chests("Card/Spins") + " 4\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(InboxChestE2ETest, ThePanelRefillsSpinsOnTheWheelsTimer) {
    // A first visit stores the refill's start; the stock is then spent elsewhere.
    ASSERT_EQ(RunScript(ToMenu()).status, 0);
    Seed("spins", 0);
    RunResult r = RunScript(
        "wait 5.1\n"
        "expect scene MainMenu\n"
        "click Canvas/SideBar/chestGameButton\n"
        "wait 1.1\n"
        "expect pref spins 0\n"
        "clock +300\n"
        "wait 1.1\n"
        "expect pref spins 1\n"
        "expect text " +
        Chests("Card/Spins") +
        " 1\n"
        "expect text Canvas/Spins 01\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(InboxChestE2ETest, ARunnerLevelCountsAsAPlayOfTheRunner) {
    RunResult r = RunScript(ToMenu() + ScriptText("runner_level.script") +
                                "wait 1.5\n"
                                "ad review\n"
                                "expect pref iSPlayedRunner 1\n"
                                "load MainMenu\n"
                                "wait 0.5\n"
                                "expect text Canvas/InboxButton/Alarm/Text 1\n"
                                "click Canvas/InboxButton\n"
                                "wait 0.5\n"
                                "expect text " +
                                Message("Runner/Task") +
                                " \"Play Pancake Run.\"\n"
                                "click " +
                                Message("Runner/Claim") +
                                "\n"
                                // The won level's 80, paid as it was left, and the message's 100.
                                "expect pref coins 180\n",
                            "--seed 4");
    EXPECT_EQ(r.status, 0) << r.err;
}
