/*
 * Plays runner levels to their finish and checks what is stored, paid and shown there. The case
 * tables put in a fresh memory store, open a level, hand pancake spots and a finish line to the
 * plate, and act before or after the level-end card opens three seconds later. Balance and commit
 * log are then compared with the row, so a reward paid twice or in the wrong commit shows up. The
 * store outlives an engine reset, which lets a row read its balance after the scene is gone.
 */
#include <climits>
#include <functional>
#include <set>

#include "platform/sim/AdOverlay.h"
#include "support/CommitLog.h"
#include "unit/runner_fixture.h"

using PanCake::GameManager;

// What the level's end stores and pays, however the player leaves it.
class RunnerLevelEndTest : public RunnerLevelFixture {
protected:
    static constexpr const char* kCard = "Canvas/CompletePanel/Card/";
    // A store of the case's own that notes its commits.
    static CommitLog* FreshStore() {
        Services::SetPrefs(MakeMemoryPrefStore());
        return CommitLog::Install();
    }
    static float PlateZ() {
        return FindObjectOfType<PanCake::PlayerController>()->playerParent->position().z;
    }
};

// Leaves the finished level by a different route in each row, then resets the engine so that
// payments made while closing count too. A pancake is worth 20, so 3 pay 60, and 12 pay 480 once
// doubled.
TEST_F(RunnerLevelEndTest, EveryWayOffAWonLevelPaysItsRewardOnceAndALossPaysNothing) {
    using Keys = CommitLog::Keys;
    struct Case {
        const char* way;
        int pancakes;
        bool video;     // the networks fill: a rewarded video is ready when the card opens
        bool cardOpen;  // the player acts on the card, not in the three seconds before it
        std::function<void()> leave;
        int coins;
        // One inner list per commit that holds coins. Two keys in a list mean that the payment and
        // the level choice are stored together; an empty outer list means that no coins were
        // written.
        std::vector<Keys> coinCommits;
    };
    // Returns a press to run later. The control's name is captured by value because the parameter
    // is gone by the time the row's action runs.
    auto card = [](const char* control) {
        return [control] { Press(std::string(kCard) + control); };
    };
    // Stops right after the ad closes. The doubled reward is paid a moment later, so what the
    // caller does next decides whether the payment or the exit comes first.
    auto watchTheDoubling = [this] {
        Press(std::string(kCard) + "X2Panel/RvButtons/Claim2X");
        Seconds(5.1f);  // to the end
        AdOverlay::Close();
    };
    const std::vector<Case> cases = {
        {"Continue", 3, false, true, card("Next"), 60, {{"coins", "SelectedLevel"}}},
        {"Replay", 3, false, true, card("Replay"), 60, {{"coins"}}},
        {"Levels", 3, false, true, card("Levels"), 60, {{"coins"}}},
        {"Home", 3, false, true, card("Home"), 60, {{"coins"}}},
        {"Collect, then Continue",
         3,
         false,
         true,
         [&] {
             // Collect pays the 60 in a commit of its own, so Next has nothing left to pay and the
             // coins appear without SelectedLevel.
             card("X2Panel/Collect")();
             card("Next")();
         },
         60,
         {{"coins"}}},
        {"No thanks, then Home",
         3,
         true,
         true,
         [&] {
             card("X2Panel/RvButtons/NoThanks")();
             card("Home")();
         },
         60,
         {{"coins"}}},
        {"the doubling video, then Continue",
         12,
         true,
         true,
         [&] {
             watchTheDoubling();
             // Long enough for the doubled reward to arrive by itself: its commit holds coins
             // alone, before Next.
             Seconds(0.7f);
             card("Next")();
         },
         480,
         {{"coins"}}},
        {"Continue while the doubled reward is on its way",
         12,
         true,
         true,
         [&] {
             watchTheDoubling();
             // Two frames are too short for that, so Next has to bring the 480 in the same commit
             // as the level choice.
             Frames(2);
             card("Next")();
         },
         480,
         {{"coins", "SelectedLevel"}}},
        {"Pause, then Home before the card opens",
         3,
         false,
         false,
         [this] {
             Seconds(1.0f);
             Tap("Canvas/Pause");
             Tap("Canvas/PausePanel/Card/Home");
         },
         60,
         {{"coins"}}},
        {"another screen loaded from outside (a reminder's tap)",
         3,
         false,
         true,
         [] { SceneManager::LoadScene("MainMenu"); },
         60,
         {{"coins"}}},
        {"quitting", 3, false, true, [] { Engine::Reset(); }, 60, {{"coins"}}},
        {"a loss, Continue", 0, false, true, card("Next"), 0, {}},
        {"a loss, Home", 0, true, true, card("Home"), 0, {}},
        {"a loss, quitting", 0, false, true, [] { Engine::Reset(); }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Engine::Reset();
        CommitLog* commits = FreshStore();
        AdOverlay::SetFill("mediation", c.video);
        AdOverlay::SetFill("second", c.video);
        OpenLevel(0);
        Tap("Canvas/TapToStart");
        if (c.video) LoadEverything(AdManager::Instance());
        ReachTheFinishWith(c.pancakes);
        if (c.cardOpen) Seconds(3.1f);
        ASSERT_EQ(Find("Canvas/CompletePanel")->activeSelf(), c.cardOpen);
        c.leave();
        Frames(2);
        // Whatever opens next and whatever closes later pays nothing more.
        Engine::Reset();
        EXPECT_EQ(PlayerData::Coins(), c.coins);
        EXPECT_EQ(commits->CommitsOf("coins"), c.coinCommits);
    }
}

TEST_F(RunnerLevelEndTest, TheLevelsEndIsStoredAtTheFinishInOneCommit) {
    struct Case {
        const char* what;
        int selected;
        int cleared;
        int played;
        int pancakes;
        int clearedAfter, playedAfter;
        CommitLog::Keys commit;
    };
    // Winning level 4 with 4 cleared stores 5, while winning level 2 with 5 cleared leaves 5. A
    // loss still counts as played. Minus 3 cleared becomes 1 and not minus 2, and counts at
    // INT_MAX stay there instead of overflowing.
    const Case cases[] = {
        {"a new level won", 4, 4, 0, 3, 5, 1, {"iSPlayedRunner", "Level"}},
        {"an old level won", 2, 5, 7, 3, 5, 8, {"iSPlayedRunner"}},
        {"a level lost", 4, 4, 0, 0, 4, 1, {"iSPlayedRunner"}},
        {"a negative count of cleared levels", 0, -3, 0, 2, 1, 1, {"iSPlayedRunner", "Level"}},
        {"counts at the top",
         INT_MAX,
         INT_MAX,
         INT_MAX,
         1,
         INT_MAX,
         INT_MAX,
         {"iSPlayedRunner", "Level"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have left a win unpaid, and a reset pays it as quitting does.
        // Resetting before the new store is set keeps that payment out of this row.
        Engine::Reset();
        FreshStore();
        PlayerData::SetInt("Level", c.cleared);
        PlayerData::SetInt("iSPlayedRunner", c.played);
        OpenLevel(c.selected);
        // A new log once the level is open, so that commits made while setting up are not counted.
        CommitLog* commits = CommitLog::Install();
        ReachTheFinishWith(c.pancakes);
        // At once, before the card opens three seconds later.
        EXPECT_FALSE(Find("Canvas/CompletePanel")->activeSelf());
        EXPECT_EQ(PlayerData::GetInt("Level", 0), c.clearedAfter);
        EXPECT_EQ(PlayerData::GetInt("iSPlayedRunner", 0), c.playedAfter);
        EXPECT_EQ(commits->commits, std::vector<CommitLog::Keys>{c.commit});
        Seconds(3.1f);
        EXPECT_EQ(PlayerData::GetInt("Level", 0), c.clearedAfter);
        EXPECT_EQ(PlayerData::GetInt("iSPlayedRunner", 0), c.playedAfter);
    }
}

TEST_F(RunnerLevelEndTest, ResumeAfterTheFinishKeepsTheInputOff) {
    OpenLevel(0);
    Hold(270);
    Seconds(2.0f);
    // Makes sure that the hold did move the player; otherwise a standstill after the finish would
    // prove nothing.
    ASSERT_GT(PlateZ(), 1.0f);
    ReachTheFinishWith(1);
    Seconds(1.0f);  // the running segment ends where it was to end
    const float stopped = PlateZ();
    // The first pass starts 1 second after the finish and lasts about 2, so with 2.5 more the
    // second pass acts about 5.5 seconds after it, with the card open.
    for (float after : {0.0f, 2.5f}) {  // in the three seconds, and on the card
        SCOPED_TRACE(after);
        Seconds(after);
        LetGo();
        Frames(1);
        Press("Canvas/Pause");
        Press("Canvas/PausePanel/Card/Resume");
        EXPECT_FALSE(GameManager::isControllerOn);
        Hold(400);
        Seconds(2.0f);
        EXPECT_FLOAT_EQ(PlateZ(), stopped);
    }
    EXPECT_TRUE(Find("Canvas/CompletePanel")->activeSelf());
}

// The card has one primary action, the largest control on it: the doubling video when one is
// ready, else Collect; a lost level shows the empty plate instead of the stack.
TEST_F(RunnerLevelEndTest, TheCardLeadsWithOneActionAndALossShowsAnEmptyPlate) {
    struct Case {
        const char* outcome;
        int pancakes;
        bool video;
        const char* primary;  // empty: none, the reward part is hidden
    } cases[] = {
        // The video last: a loaded one stays with the network's stand-in.
        {"a win without a video", 3, false, "X2Panel/Collect"},
        {"a loss", 0, false, ""},
        {"a win with a video ready", 3, true, "X2Panel/RvButtons/Claim2X"},
    };
    auto area = [](GameObject* o) {
        Rect r = o->transform().canvasRect();
        return r.width * r.height;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Engine::Reset();
        FreshStore();
        AdOverlay::SetFill("mediation", c.video);
        AdOverlay::SetFill("second", c.video);
        OpenLevel(0);
        Tap("Canvas/TapToStart");
        if (c.video) LoadEverything(AdManager::Instance());
        ReachTheFinishWith(c.pancakes);
        Seconds(3.1f);
        const bool lost = c.pancakes == 0;
        EXPECT_EQ(Find(std::string(kCard) + "Badge")->activeInHierarchy(), !lost);
        EXPECT_EQ(Find(std::string(kCard) + "EmptyPlate")->activeInHierarchy(), lost);
        if (!*c.primary) continue;
        GameObject* primary = Find(std::string(kCard) + c.primary);
        ASSERT_TRUE(primary->activeInHierarchy());
        // Looks at buttons under the card alone, leaving out those of the rest of the canvas. The
        // comparison is strict, so a button of equal size fails too.
        for (Button* b : FindObjectsOfType<Button>()) {
            GameObject* o = b->gameObject();
            if (o == primary ||
                !o->transform().IsChildOf(&Find("Canvas/CompletePanel/Card")->transform()))
                continue;
            EXPECT_LT(area(o), area(primary)) << o->name() << " is as large as the primary action";
        }
    }
    Engine::Reset();
}
