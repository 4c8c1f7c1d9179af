/*
 * Checks the inbox, where each message pays for reaching a number of plays and then moves on to a
 * harder task. A message's state comes from two saved numbers, its play count and its claimed
 * stage, which Plays seeds before the scene is loaded. Tests press OnClaimButtonClick directly and
 * follow the effect on coins, labels, list order and the menu button's badge. Coins and badge
 * change at once, but a message takes on its next stage only after a delayed refresh, so tests run
 * 1.6 seconds between two paid claims on one message.
 */
#include <climits>
#include <string>
#include <vector>

#include "effects/ImageSingleFadeInOutEffect.h"
#include "feedback/FireBaseSignInHandler.h"
#include "menus/LeftSideBarItem.h"
#include "platform/engine/UI.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "rewards/InBoxItem.h"
#include "rewards/InBoxManager.h"
#include "rewards_inbox_button.h"
#include "scenes/Common.h"
#include "scenes/InboxPanel.h"
#include "state/PlayerData.h"
#include "support/CommitLog.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

namespace {

constexpr const char* kList = "Inbox/Manager/Panel/Card/List";

// The inbox as the main menu authors it, with an inbox button of its own and the sound
// manager, on a headless engine.
class InboxTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Event listeners and analytics records are static and outlive a test, so they are cleared
        // both here and in TearDown.
        PlayerData::ClearEventsForTests();
        AnalyticsStandIn::ResetForTests();
        FireBaseSignInHandler::isInitialize = true;
        // Registered as a builder, so each load creates a fresh inbox and button from the saved
        // state. The button is made first because AuthorInbox takes it as an argument.
        SceneManager::Register("Inbox", [] {
            LeftSideBarItem* button = AuthorInboxButton();
            button->gameObject()->AddComponent<ImageSingleFadeInOutEffect>()->image =
                button->Glow->GetComponent<Image>();
            Scenes::AuthorInbox(button);
        });
        Build([] { return Common::AuthorSoundManager(); });
    }
    void TearDown() override {
        FireBaseSignInHandler::isInitialize = false;
        AnalyticsStandIn::ResetForTests();
        PlayerData::ClearEventsForTests();
        EngineFixture::TearDown();
    }

    // The menu's first frame, then the inbox opened over it.
    void Open() {
        // May be called again within a test to see what a later visit shows. Item pointers taken
        // before that belong to the earlier scene and have to be fetched again.
        SceneManager::LoadNow("Inbox");
        Frames(1);
        FindPath("Inbox/Manager/Panel")->SetActive(true);
        Frames(1);
    }
    // Returns null when the list has no object of that name, which is how a finished message looks
    // on the next visit.
    static InBoxItem* Item(const std::string& key) {
        GameObject* o = FindPath(std::string(kList) + "/" + key);
        return o ? o->GetComponent<InBoxItem>() : nullptr;
    }
    static std::string Label(InBoxItem* item, const std::string& path) {
        Transform* t = item->transform().Find(path);
        return t ? t->gameObject()->GetComponent<Text>()->text() : "<none>";
    }
    static std::vector<std::string> Order() {
        // Children are read in sibling order. Inactive ones are skipped, so a message hidden after
        // its last claim does not count.
        std::vector<std::string> names;
        for (Transform* t : FindPath(kList)->transform().children())
            if (t->gameObject()->activeSelf()) names.push_back(t->gameObject()->name());
        return names;
    }
    static LeftSideBarItem* Button() {
        return FindPath("InboxButton")->GetComponent<LeftSideBarItem>();
    }
    // Stages 0, 1 and 2 ask for 1, 3 and 10 plays. A stage is also the number of claims already
    // made.
    void Plays(const std::string& key, int plays, int stage = 0) {
        prefs().SetInt("iSPlayed" + key, plays);
        prefs().SetInt("isClaimed_" + key, stage);
    }
};

}  // namespace

TEST_F(InboxTest, EachStageShowsItsTaskRewardAndProgress) {
    struct Case {
        int stage, plays;
        const char* task;
        const char* reward;
        // The target comes first, so "3/2" means two plays out of three. The bar shows plays
        // divided by target, 2 / 3 = 0.667, but stops at 1 for 12 of 10 and still shows 0.1 for
        // none.
        const char* progress;  // nullptr: the bar is hidden
        float bar;
        bool claimable;
    } cases[] = {
        {0, 0, "Play Bubble Pop.", "50", nullptr, 0, false},
        {0, 1, "Play Bubble Pop.", "50", nullptr, 0, true},
        {1, 2, "Play Bubble Pop 3 times.", "100", "3/2", 0.6666667f, false},
        {1, 4, "Play Bubble Pop 3 times.", "100", "3/4", 1, true},
        {2, 0, "Play Bubble Pop 10 times.", "150", "10/0", 0.1f, false},
        {2, 9, "Play Bubble Pop 10 times.", "150", "10/9", 0.9f, false},
        {2, 12, "Play Bubble Pop 10 times.", "150", "10/12", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " / " + std::to_string(c.plays));
        Plays("Bubble", c.plays, c.stage);
        Open();
        InBoxItem* item = Item("Bubble");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Label(item, "Task"), c.task);
        EXPECT_EQ(Label(item, "Reward/Amount"), c.reward);
        EXPECT_EQ(item->coins, std::stoi(c.reward));
        EXPECT_EQ(item->FillBar->activeSelf(), c.progress != nullptr);
        if (c.progress) {
            EXPECT_EQ(Label(item, "Bar/Progress"), c.progress);
            EXPECT_NEAR(item->FillBar->GetComponent<Slider>()->value(), c.bar, 1e-5);
        }
        EXPECT_EQ(item->canClaim, c.claimable);
        EXPECT_EQ(item->OffButton->activeSelf(), !c.claimable);
    }
}

TEST_F(InboxTest, AClaimPaysOnceAndTheNextStageFollowsAfterItsRefresh) {
    // Four plays at the first stage: the second stage is claimable as soon as it shows.
    Plays("Bubble", 4);
    Open();
    InBoxItem* item = Item("Bubble");
    Audio::ClearPlayed();
    item->OnClaimButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 50);
    EXPECT_EQ(prefs().GetInt("isClaimed_Bubble", -1), 1);
    EXPECT_EQ(PlayedSounds("chime_reward"), 1);
    EXPECT_TRUE(item->OffButton->activeSelf());
    // A second press before the refresh only sounds the refusal.
    item->OnClaimButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 50);
    EXPECT_EQ(PlayedSounds("buzz_refusal"), 1);
    // The refresh brings in the second stage, whose three plays are already covered by the four
    // seeded, so it can be claimed right away for 100 more coins.
    Seconds(1.6f);
    EXPECT_EQ(Label(item, "Task"), "Play Bubble Pop 3 times.");
    EXPECT_EQ(Label(item, "Bar/Progress"), "3/4");
    EXPECT_TRUE(item->canClaim);
    EXPECT_EQ(Order().front(), "Bubble");
    item->OnClaimButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 150);
    Seconds(1.6f);
    EXPECT_EQ(Label(item, "Task"), "Play Bubble Pop 10 times.");
    EXPECT_FALSE(item->canClaim);
    // Four plays fall short of ten, so this press is refused and the total stays at 50 + 100.
    item->OnClaimButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 150);
    // Each claim reported the toy by name.
    AnalyticsStandIn::WaitForPendingForTests();
    int claims = 0;
    for (const auto& e : AnalyticsStandIn::RecentEvents()) claims += e.name == "Inbox_Bubble Pop";
    // Of the four presses two were paid, and refused ones must not be reported.
    EXPECT_EQ(claims, 2);
}

// A kill between the stage and its coins could leave a gift claimed and unpaid: they are one
// commit, and coins at the top stay there.
TEST_F(InboxTest, AClaimIsOneCommitOfTheStageAndItsCoins) {
    Plays("Bubble", 1);
    PlayerData::Coins(100);
    Open();
    // Installed after the inbox is open, so the log holds only what the claim writes. The whole
    // list is compared below, so an additional commit would fail the test too.
    CommitLog* log = CommitLog::Install();
    const int gift = Item("Bubble")->coins;
    Item("Bubble")->OnClaimButtonClick();
    EXPECT_EQ(log->commits, (std::vector<CommitLog::Keys>{{"isClaimed_Bubble", "coins"}}));
    EXPECT_EQ(PlayerData::Coins(), 100 + gift);
    EXPECT_EQ(InBoxManager::Stage(Item("Bubble")->data), 1);
}

TEST_F(InboxTest, ClaimableMessagesMoveToTheTopTheLastSetUpFirst) {
    Plays("Piano", 1);
    Plays("Runner", 3, 1);
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 3u);
    // Each claimable message is moved to the front as it is set up. Piano goes first and Runner
    // then lands above it, while Bubble, with nothing to claim, follows them.
    EXPECT_EQ(order[0], "Runner");
    EXPECT_EQ(order[1], "Piano");
    EXPECT_EQ(order[2], "Bubble");
    EXPECT_EQ(order.size(), 8u) << "one message per toy and one for the runner";
}

TEST_F(InboxTest, AfterItsThirdClaimAMessageIsGoneForGood) {
    Plays("Piano", 10, 2);
    Open();
    InBoxItem* item = Item("Piano");
    item->OnClaimButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 270);
    // The refresh finds no further stage and hides the object. On the next visit the message is
    // not created at all, leaving seven of the eight.
    Seconds(1.6f);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Exception_3"));
    Open();
    EXPECT_EQ(Item("Piano"), nullptr);
    EXPECT_EQ(Order().size(), 7u);
}

TEST_F(InboxTest, TheBadgeCountsWhatCanBeClaimed) {
    Plays("Bubble", 1);
    Plays("Piano", 3, 1);
    Plays("TwoButtons", 2, 1);  // short of three plays
    // Loads without Open, because the panel has to stay closed while the badge is checked. Bubble
    // has its one play and Piano its three, but TwoButtons has two of three, so the count is 2.
    SceneManager::LoadNow("Inbox");
    Frames(1);
    // Right before the inbox is ever opened.
    LeftSideBarItem* b = Button();
    auto* pulse = b->gameObject()->GetComponent<ImageSingleFadeInOutEffect>();
    EXPECT_EQ(b->AlarmTxt->text(), "2");
    EXPECT_TRUE(b->Glow->activeSelf());
    EXPECT_TRUE(b->Alarm->activeSelf());
    EXPECT_TRUE(pulse->isInfinitePlay);
    FindPath("Inbox/Manager/Panel")->SetActive(true);
    Frames(1);
    Item("Bubble")->OnClaimButtonClick();
    EXPECT_EQ(b->AlarmTxt->text(), "1");
    Item("Piano")->OnClaimButtonClick();
    EXPECT_EQ(b->AlarmTxt->text(), "0");
    // A count of zero turns off the glow, the alarm and the endless pulse together.
    EXPECT_FALSE(b->Glow->activeSelf());
    EXPECT_FALSE(b->Alarm->activeSelf());
    EXPECT_FALSE(pulse->isInfinitePlay);
}

TEST_F(InboxTest, TheCoinDisplayFollowsTheCoins) {
    PlayerData::Coins(1234);
    Open();
    Text* coins = FindPath("Inbox/Manager/Panel/Card/Coins/Count")->GetComponent<Text>();
    // Thousands are grouped, and a single digit is padded to two.
    EXPECT_EQ(coins->text(), "1,234");
    PlayerData::Coins(7);
    EXPECT_EQ(coins->text(), "07");
    // Compared after a reload: an inbox that kept its subscription would make the count grow with
    // each visit.
    const int listeners = PlayerData::OnCoinsChangeCount();
    SceneManager::LoadNow("Inbox");
    Frames(1);
    EXPECT_EQ(PlayerData::OnCoinsChangeCount(), listeners) << "the old inbox let go";
}
