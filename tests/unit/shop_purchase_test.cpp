/*
 * Presses toy entries built by hand and checks the purchase from the button to the store: coins
 * taken, owned flag set, price tag hidden, scene opened, or else a refusal with sound, vibration
 * and a notice. MakeToy builds an entry around the fixture's shared notice, and a test sets the
 * coins, presses, then reads PlayerData and the recorded sounds. Scene changes are read after one
 * more frame. Table tests call Restart before each case, since stored flags, coins and the open
 * scene would otherwise carry over.
 */
#include <climits>
#include <string>

#include "feedback/Haptics.h"
#include "platform/engine/UI.h"
#include "rewards/LvlSelectionUIItem.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/ToyPurchase.h"
#include "rewards/UnlockMoment.h"
#include "scenes/Common.h"
#include "state/PlayerData.h"
#include "support/CommitLog.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

namespace {

// Counts plays of one exact clip name, while Clicks() asks PlayedSounds about "click_".
int Played(const std::string& clip) {
    int n = 0;
    for (const auto& p : Audio::played())
        if (p.clip == clip) ++n;
    return n;
}
int Clicks() {
    return PlayedSounds("click_");
}

class ToyPurchaseTest : public EngineFixture {
protected:
    // Builds the selection scene with a hidden notice whose card is authored at alpha 0.8, the
    // strength that the fade test expects to see restored. The sound and vibration records are
    // emptied last, so they hold just what the test causes.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ClearEventsForTests();
        for (const char* name : {"LevelSelection", "Piano", "ColorPop"})
            SceneManager::Register(name, [] {});
        Build([] { Common::AuthorSoundManager(); });
        SceneManager::LoadNow("LevelSelection");
        Build([&] {
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            auto* noticeObj = GameObject::Create("Notice", canvas);
            noticeObj->AddComponent<Image>()->color(Color(0, 0, 0, 0.8f));
            notice = noticeObj->AddComponent<PurchaseNotice>();
            notice->label = GameObject::Create("Label", noticeObj)->AddComponent<Text>();
            noticeObj->SetActive(false);
        });
        Frames(1);
        Audio::ClearPlayed();
        Handheld::ClearRecorded();
    }
    void TearDown() override {
        PlayerData::ClearEventsForTests();
        // A purchase that opened its toy leaves its "Unlocked!" owed.
        UnlockMoment::ClearOwedForTests();
        EngineFixture::TearDown();
    }

    // A toy entry with its tag (child 1) and marker (child 2), pressed through its button.
    ToyPurchase* MakeToy(const std::string& id, int price, const std::string& scene,
                         int shape = -1) {
        ToyPurchase* purchase = nullptr;
        Build([&] {
            auto* o = GameObject::Create(id, GameObject::Find("Canvas"));
            auto* button = o->AddComponent<Button>();
            // The order of creation fixes the child indices: Icon is 0, PriceTag is 1 and New is
            // 2. TagShown reads child 1, so a child added before the tag would make it look at the
            // wrong object.
            GameObject::Create("Icon", o);
            auto* tag = GameObject::Create("PriceTag", o);
            GameObject::Create("Coin", tag);
            GameObject::Create("Price", tag)->AddComponent<Text>();
            GameObject::Create("New", o);
            auto* item = o->AddComponent<LvlSelectionUIItem>();
            item->PurchaseId = id;
            item->Price = price;
            // A price of 0 makes the entry a free toy that is not for sale.
            item->isPurchaseable = price > 0;
            purchase = o->AddComponent<ToyPurchase>();
            purchase->item = item;
            purchase->toyScene = scene;
            purchase->selectedShape = shape;
            purchase->notice = notice;
            BIND_CLICK(button->onClick, purchase, ToyPurchase, OnPress);
        });
        // One frame lets the entry settle before the press, and clearing the sounds afterwards
        // keeps the click counts to the press alone.
        Frames(1);
        Audio::ClearPlayed();
        return purchase;
    }
    // Each case of a table starts from a fresh store and scene.
    void Restart() {
        // The test framework has already run SetUp once when a test body starts, so tearing down
        // first keeps the two calls paired. Afterwards notice points to a new object, and toys
        // made before the call must not be used again.
        TearDown();
        SetUp();
    }
    static void Press(ToyPurchase* toy) { toy->gameObject()->GetComponent<Button>()->Click(); }
    static bool TagShown(ToyPurchase* toy) {
        return toy->transform().GetChild(1)->gameObject()->activeSelf();
    }
    // The frame comes first because a scene change asked for by a press is not expected to show
    // until then.
    std::string ActiveSceneAfterAFrame() {
        Frames(1);
        return SceneManager::GetActiveScene().name;
    }

    PurchaseNotice* notice = nullptr;
};

}  // namespace

TEST_F(ToyPurchaseTest, EnoughCoinsBuyTheToyAndOpenIt) {
    struct Case {
        const char* what;
        int coins;
        int left;
    } cases[] = {{"more than the price", 1000, 200}, {"exactly the price", 800, 0}};
    // 1000 - 800 leaves 200, and 800 - 800 leaves 0, so a balance equal to the price is enough to
    // buy.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        PlayerData::Coins(c.coins);
        ToyPurchase* piano = MakeToy("Piano", 800, "Piano");
        ASSERT_TRUE(TagShown(piano));
        Press(piano);
        EXPECT_EQ(PlayerData::Coins(), c.left);
        EXPECT_EQ(PlayerData::GetInt("Piano", 0), 1);
        EXPECT_FALSE(TagShown(piano));
        EXPECT_FALSE(piano->item->isPurchaseable);
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(Played("buzz_refusal"), 0);
        EXPECT_FALSE(notice->showing());
        EXPECT_EQ(ActiveSceneAfterAFrame(), "Piano");
    }
}

// A kill between two commits left toys owned and unpaid: the flag and the coins are one.
TEST_F(ToyPurchaseTest, APurchaseIsOneCommitOfTheOwnedFlagAndTheCoins) {
    PlayerData::Coins(1000);
    auto store = std::make_unique<CommitLog>();
    // Services takes ownership of the store, so a plain pointer is kept to read the log. It holds
    // only as long as that store stays installed.
    CommitLog* log = store.get();
    // The coins set above went to the previous store, so the new one needs its own 1000. That
    // write is then cleared from the log, which leaves just the commits of the purchase.
    store->SetInt("coins", 1000);
    Services::SetPrefs(std::move(store));
    log->commits.clear();
    // With no scene and no shape the press has nothing to store but the purchase, so exactly one
    // commit with the two keys is expected.
    Press(MakeToy("Piano", 800, ""));
    EXPECT_EQ(log->commits, (std::vector<CommitLog::Keys>{{"Piano", "coins"}}));
    EXPECT_EQ(PlayerData::Coins(), 200);
    EXPECT_EQ(PlayerData::GetInt("Piano", 0), 1);
}

TEST_F(ToyPurchaseTest, TooFewCoinsAreRefusedWithVibrationSoundAndANotice) {
    struct Case {
        const char* what;
        int coins;
        const char* notice;
    } cases[] = {
        {"some coins", 450, "You need 350 more coins"},
        {"one short", 799, "You need 1 more coin"},
        {"none", 0, "You need 800 more coins"},
        {"in debt", -20, "You need 820 more coins"},
        {"at the lowest count", INT_MIN, "You need 2,147,483,647 more coins"},  // no overflow
    };
    // The missing amount is price minus coins: 800 - 450 is 350, and a debt adds to it, 800 + 20
    // being 820. For INT_MIN the true difference is above the int range, so the text stops at
    // INT_MAX.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        PlayerData::Coins(c.coins);
        ToyPurchase* piano = MakeToy("Piano", 800, "Piano");
        const double start = Time::time();
        Press(piano);
        EXPECT_EQ(PlayerData::Coins(), c.coins);
        // The default of -1 tells a flag that was never written from one stored as 0.
        EXPECT_EQ(PlayerData::GetInt("Piano", -1), -1);
        EXPECT_TRUE(TagShown(piano));
        EXPECT_TRUE(piano->item->isPurchaseable);
        EXPECT_EQ(Played("buzz_refusal"), 1);  // effect 8
        EXPECT_TRUE(notice->showing());
        EXPECT_EQ(notice->label->text(), c.notice);
        EXPECT_EQ(ActiveSceneAfterAFrame(), "LevelSelection");
        // The vibration pattern is spread over time, so a second passes before its three pulses
        // are counted. Each must come later than the moment of the press.
        Seconds(1.0f);
        EXPECT_EQ(Handheld::Recorded().size(), 3u);  // the failure pattern
        for (double t : Handheld::Recorded()) EXPECT_GT(t, start);
    }
}

TEST_F(ToyPurchaseTest, NoticeFadesAfterTwoSecondsAndAnotherRefusalRestartsIt) {
    ToyPurchase* piano = MakeToy("Piano", 800, "Piano");
    Press(piano);
    auto* card = notice->gameObject()->GetComponent<Image>();
    // The second press comes at 1.5 s. The next check falls 3 s after the first press but 1.5 s
    // after the second, so full alpha there proves that the wait was restarted. The fade is then
    // seen at 2.25 s and its end at 2.65 s, both counted from the second press.
    Seconds(1.5f);
    EXPECT_TRUE(notice->showing());
    EXPECT_FLOAT_EQ(card->color().a, 0.8f);
    Press(piano);  // the wait starts over
    Seconds(1.5f);
    EXPECT_TRUE(notice->showing());
    EXPECT_FLOAT_EQ(card->color().a, 0.8f);
    Seconds(0.75f);  // 2.25 s: fading
    EXPECT_TRUE(notice->showing());
    EXPECT_LT(card->color().a, 0.8f);
    EXPECT_GT(card->color().a, 0.0f);
    Seconds(0.4f);
    EXPECT_FALSE(notice->showing());

    // Shown again at full strength.
    Press(piano);
    EXPECT_TRUE(notice->showing());
    EXPECT_FLOAT_EQ(card->color().a, 0.8f);
    // Card and label have strengths of their own, 0.8 and 1.0, and a fade must give each its own
    // back.
    EXPECT_FLOAT_EQ(notice->label->color().a, 1.0f);
}

TEST_F(ToyPurchaseTest, FreeAndOwnedToysJustOpen) {
    struct Case {
        const char* what;
        int price;
        int ownedFlag;             // < 0: never stored
        bool ownFlagAfterShowing;  // bought elsewhere after the entry was shown
    } cases[] = {
        {"free", 0, -1, false},
        {"owned before the list opened", 500, 1, false},
        {"bought in the shop meanwhile", 500, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        if (c.ownedFlag >= 0) PlayerData::SetInt("ColorPop_2", c.ownedFlag);
        // 40 coins cannot pay 500, so an entry that overlooked the owned flag would refuse here
        // and the buzz would give it away.
        PlayerData::Coins(40);
        ToyPurchase* toy = MakeToy("ColorPop_2", c.price, "ColorPop", 2);
        // MakeToy has already run a frame with the toy unowned. The press therefore has to read
        // the flag again instead of relying on what the entry showed.
        if (c.ownFlagAfterShowing) PlayerData::SetInt("ColorPop_2", 1);
        Press(toy);
        EXPECT_EQ(PlayerData::Coins(), 40);
        EXPECT_FALSE(TagShown(toy));
        EXPECT_EQ(Played("buzz_refusal"), 0);
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(PlayerData::GetInt("SelectedShape", -1), 2);
        EXPECT_EQ(ActiveSceneAfterAFrame(), "ColorPop");
    }
}

TEST_F(ToyPurchaseTest, AToyWithoutSceneOnlyBuysAndShowsItsOwnedMark) {
    PlayerData::Coins(600);
    ToyPurchase* offer = nullptr;
    GameObject* owned = nullptr;
    Build([&] {
        auto* o = GameObject::Create("Buy");
        o->AddComponent<Button>();
        // The mark takes the place the icon has in MakeToy, which keeps the price tag at child
        // index 1.
        owned = GameObject::Create("Owned", o);
        auto* tag = GameObject::Create("PriceTag", o);
        GameObject::Create("Coin", tag);
        GameObject::Create("Price", tag)->AddComponent<Text>();
        GameObject::Create("New", o);
        auto* item = o->AddComponent<LvlSelectionUIItem>();
        item->PurchaseId = "TwoButtons";
        item->Price = 300;
        item->isPurchaseable = true;
        // Neither item, toyScene nor notice is set, so the purchase has to manage with an empty
        // scene name and no notice.
        offer = o->AddComponent<ToyPurchase>();
        offer->ownedMark = owned;  // the entry is found on the same object
        offer->playClick = false;
    });
    Frames(1);
    EXPECT_FALSE(owned->activeSelf());
    offer->OnPress();
    EXPECT_EQ(PlayerData::Coins(), 300);
    EXPECT_TRUE(owned->activeSelf());
    EXPECT_EQ(Clicks(), 0);
    // The 300 coins left would pay the price a second time, so an unchanged balance shows that
    // ownership stops the charge.
    offer->OnPress();  // owned now: nothing more to pay
    EXPECT_EQ(PlayerData::Coins(), 300);
    EXPECT_EQ(ActiveSceneAfterAFrame(), "LevelSelection");
}

// The singular is used for exactly 1, and amounts from a thousand up carry a comma.
TEST_F(ToyPurchaseTest, MissingCoinsText) {
    struct Case {
        int missing;
        const char* text;
    } cases[] = {{1, "You need 1 more coin"},
                 {5, "You need 5 more coins"},
                 {350, "You need 350 more coins"},
                 {1500, "You need 1,500 more coins"}};
    for (const auto& c : cases) EXPECT_EQ(PurchaseNotice::MissingCoinsText(c.missing), c.text);
}
