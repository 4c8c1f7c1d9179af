/*
 * Plays the treasure hunt on a small object tree built by hand. A tap enters through
 * OnSlotSelected; the round is then free, paid from the spins, paid by an outside listener or
 * refused, and only an accepted round opens the chest and may hand out a prize. The controller
 * reports prompts, buy requests and the end of the game through events, which Hunt records for the
 * tests to compare with the spins and the chests. StartGame has to run before the first tap, and
 * settings such as free rounds or chests in play are made before it.
 */
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "rewards/minigame/TreasureHunt.h"
#include "rewards/minigame/TreasureHunt_Slot.h"
#include "state/PlayerData.h"
#include "support/CommitLog.h"
#include "support/EngineFixture.h"

namespace {

// A treasure hunt built by hand: a controller and the game on one object, `chests` chests
// under "Slots" (each with its three looks) and one prize of weight 1 per entry of `prizes`
// under "Rewards". Waits of the chests are 0, so a round plays out at once.
struct Hunt {
    // The pointers refer to scene objects that the engine owns, so they are valid only until the
    // scene is reset or the game object destroyed.
    MiniGame_Controller* controller = nullptr;
    TreasureHunt* game = nullptr;
    std::vector<TreasureHunt_Slot*> chests;
    std::vector<MiniGame_Reward*> prizes;
    // Prizes in the order they were handed out. A test that plays several games on one Hunt clears
    // it between them.
    std::vector<MiniGame_Reward*> won;
    int buyRequests = 0;
    int gameOvers = 0;
    // Gains one entry per paid-round prompt: the last is the label on show, and the size tells how
    // many prompts there were.
    std::vector<std::string> costLabels;
};

Hunt MakeHunt(int chests, int prizes, bool bindBuy = true) {
    Hunt h;
    Build([&] {
        GameObject* root = GameObject::Create("Game");
        h.controller = root->AddComponent<MiniGame_Controller>();
        h.game = root->AddComponent<TreasureHunt>();
        // Controller and game each hold a link to the other, and both are set by hand here.
        // StartingOnEnableWaitsAFrame covers a controller left without a game.
        h.controller->_Game = h.game;
        h.game->_Controller = h.controller;
        GameObject* slots = GameObject::Create("Slots", root);
        for (int i = 0; i < chests; ++i) {
            GameObject* o = GameObject::Create("Chest" + std::to_string(i), slots);
            auto* s = o->AddComponent<TreasureHunt_Slot>();
            s->_ClosedState = GameObject::Create("Closed", o);
            s->_OpenState_Empty = GameObject::Create("Empty", o);
            s->_OpenState_Full = GameObject::Create("Full", o);
            h.chests.push_back(s);
        }
        GameObject* rewards = GameObject::Create("Rewards", root);
        for (int i = 0; i < prizes; ++i) {
            // The object's name is the key that SetRewardPriority looks a prize up by, as in
            // "Prize1".
            GameObject* o = GameObject::Create("Prize" + std::to_string(i), rewards);
            auto* r = o->AddComponent<MiniGame_Reward>();
            r->_OnRewarded.AddListener([&h](MiniGame_Reward* p) { h.won.push_back(p); });
            h.prizes.push_back(r);
        }
        h.game->_Slots = &slots->transform();
        h.game->_Rewards = &rewards->transform();
        // Whether anything listens to this event matters in itself: with no listener, a round that
        // cannot be paid is simply cancelled.
        if (bindBuy) h.controller->_OnShouldBuyCurrency.AddListener([&h] { ++h.buyRequests; });
        h.controller->_OnGameOver.AddListener([&h] { ++h.gameOvers; });
        h.controller->_OnUpdateRoundCost.AddListener(
            [&h](const std::string& t) { h.costLabels.push_back(t); });
        return root;
    });
    return h;
}

class MiniGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ClearEventsForTests();
    }
    void TearDown() override {
        PlayerData::ClearEventsForTests();
        EngineFixture::TearDown();
    }
    // Goes by the closed look alone, so an empty chest counts as open just as a full one does.
    static bool Open(const TreasureHunt_Slot* s) { return !s->_ClosedState->activeSelf(); }
};

}  // namespace

TEST_F(MiniGameTest, PaidRoundsCostTenThenFiveMoreEachAndAShortStockAsksToBuy) {
    Hunt h = MakeHunt(5, 5);
    h.controller->StartGame();
    PlayerData::Spins(37);
    ASSERT_EQ(h.costLabels.back(), "10 energy for another chance");
    // The price is 10 plus 5 for each round already paid: 37 - 10 = 27, then 27 - 15 = 12, which
    // is less than the 20 asked next. The label always names the price of the coming round, so the
    // refusal leaves it unchanged.
    struct Step {
        int chest;
        int spinsAfter;
        bool opened;
        const char* label;
    } steps[] = {
        {0, 27, true, "15 energy for another chance"},
        {1, 12, true, "20 energy for another chance"},
        // 12 spins do not pay for the third chest: nothing is spent, the buy event rises.
        {2, 12, false, "20 energy for another chance"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.chest);
        h.game->OnSlotSelected(h.chests[s.chest]);
        EXPECT_EQ(PlayerData::Spins(), s.spinsAfter);
        EXPECT_EQ(Open(h.chests[s.chest]), s.opened);
        EXPECT_EQ(h.costLabels.back(), s.label);
    }
    EXPECT_EQ(h.buyRequests, 1);
    EXPECT_EQ(h.controller->mNumPayedRounds, 2);
}

TEST_F(MiniGameTest, WithNothingBoundToBuyingAShortRoundIsCancelled) {
    Hunt h = MakeHunt(3, 3, /*bindBuy=*/false);
    h.controller->StartGame();
    // One spin short of the first price of 10.
    PlayerData::Spins(9);
    h.game->OnSlotSelected(h.chests[0]);
    EXPECT_FALSE(Open(h.chests[0]));
    EXPECT_EQ(PlayerData::Spins(), 9);
    // The spin setter raised its event for every spend only.
    EXPECT_EQ(h.controller->mNumPayedRounds, 0);
}

TEST_F(MiniGameTest, AnOpenChestStartsNoRound) {
    // As many prizes as chests leaves no empty chest, so the first tap is certain to win.
    Hunt h = MakeHunt(3, 3);
    h.controller->StartGame();
    PlayerData::Spins(100);
    h.game->OnSlotSelected(h.chests[1]);
    ASSERT_EQ(h.won.size(), 1u);
    ASSERT_EQ(PlayerData::Spins(), 90);
    // Tapping it again spends nothing and hands out nothing more.
    h.game->OnSlotSelected(h.chests[1]);
    h.game->OnSlotSelected(h.chests[1]);
    EXPECT_EQ(PlayerData::Spins(), 90);
    EXPECT_EQ(h.won.size(), 1u);
    EXPECT_EQ(h.controller->mNumPayedRounds, 1);
    // The price would have gone up had either repeated tap counted as a round: one paid round
    // gives 10 + 5.
    EXPECT_EQ(h.controller->GetCurrentRoundCost(), 15);
}

TEST_F(MiniGameTest, FreeRoundsComeFirstAndTheLabelsSaySo) {
    Hunt h = MakeHunt(4, 4);
    // Set before StartGame, which announces the free rounds; the listener below is added before it
    // for the same reason.
    h.controller->_InitialFreeRounds = 2;
    std::vector<std::string> free;
    h.controller->_OnUpdateFreeRounds.AddListener([&](const std::string& t) { free.push_back(t); });
    h.controller->StartGame();
    PlayerData::Spins(10);
    EXPECT_EQ(free.back(), "2 left");
    h.game->OnSlotSelected(h.chests[0]);
    EXPECT_EQ(free.back(), "1 left");
    h.game->OnSlotSelected(h.chests[1]);
    // Two free rounds have been played, yet the price is still the first one, because only paid
    // rounds raise it.
    EXPECT_EQ(h.costLabels.back(), "10 energy for another chance");
    EXPECT_EQ(PlayerData::Spins(), 10);
    h.game->OnSlotSelected(h.chests[2]);
    EXPECT_EQ(PlayerData::Spins(), 0);
}

TEST_F(MiniGameTest, AnOutsidePaymentDecidesTheRound) {
    Hunt h = MakeHunt(3, 3);
    h.controller->StartGame();
    PlayerData::Spins(100);
    bool answer = false;
    int asked = 0;
    // With a listener here the controller leaves the payment to it and acts on the answer given
    // through `done`. An answer of false asks to buy and keeps the chest closed; true opens it.
    // The amount is 10 both times, since a refused round does not raise the price.
    h.controller->_OnConsumeCurrency.AddListener([&](int amount, std::function<void(bool)> done) {
        ++asked;
        EXPECT_EQ(amount, 10);
        done(answer);
    });
    h.game->OnSlotSelected(h.chests[0]);
    EXPECT_FALSE(Open(h.chests[0]));
    EXPECT_EQ(h.buyRequests, 1);
    answer = true;
    h.game->OnSlotSelected(h.chests[0]);
    EXPECT_TRUE(Open(h.chests[0]));
    // The spins were not the listener's to touch.
    EXPECT_EQ(PlayerData::Spins(), 100);
    EXPECT_EQ(asked, 2);
}

TEST_F(MiniGameTest, TestConsumeCurrencySpendsOnlyWhatIsThere) {
    Hunt h = MakeHunt(1, 1);
    PlayerData::Spins(12);
    std::vector<bool> results;
    auto record = [&](bool paid) { results.push_back(paid); };
    h.controller->TestConsumeCurrency(10, record);
    h.controller->TestConsumeCurrency(10, record);
    // The first call leaves 12 - 10 = 2, so the second is answered with false and takes nothing.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(PlayerData::Spins(), 2);
}

// A kill while a chest opened left its round paid and the prize nowhere: the price and the
// prize it owes are one commit, whichever way the round is paid.
TEST_F(MiniGameTest, ARoundIsOneCommitOfItsPriceAndThePrizeItOwes) {
    const std::string owed = MiniGame_Reward::kPrizeOwedKey;
    struct Case {
        const char* what;
        int prizes;
        bool paidOutside;  // through TestConsumeCurrency bound as the outside payment
        CommitLog::Keys keys;
    } cases[] = {
        {"a full chest paid from the stock", 1, false, {"spins", owed}},
        {"a full chest paid outside", 1, true, {"spins", owed}},
        {"an empty chest", 0, false, {"spins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_unique<CommitLog>();
        CommitLog* log = store.get();
        // Swapped in before the hunt is built and the balances are written, so the game reads and
        // writes the logged store throughout.
        Services::SetPrefs(std::move(store));
        Hunt h = MakeHunt(1, c.prizes);
        // A fixed amount makes the debt predictable. No frame runs before the tap, so the start-up
        // draw does not replace it.
        for (MiniGame_Reward* p : h.prizes) p->CoinRewardAmount = 250;
        if (c.paidOutside)
            h.controller->_OnConsumeCurrency.AddListener(
                [&h](int amount, std::function<void(bool)> done) {
                    h.controller->TestConsumeCurrency(amount, done);
                });
        h.controller->StartGame();
        PlayerData::Spins(12);
        PlayerData::SetInt(owed, 40);  // a prize of an earlier round not handed out yet
        log->commits.clear();
        h.game->OnSlotSelected(h.chests[0]);
        EXPECT_TRUE(Open(h.chests[0]));
        EXPECT_EQ(log->commits, (std::vector<CommitLog::Keys>{c.keys}));
        EXPECT_EQ(PlayerData::Spins(), 2);
        // The new prize is added to what was already owed, 40 + 250 = 290. An empty chest leaves
        // the earlier 40 alone.
        EXPECT_EQ(PlayerData::GetInt(owed, 0), c.prizes ? 290 : 40);
        EXPECT_EQ(h.won.size(), static_cast<size_t>(c.prizes));
        if (c.prizes) {
            EXPECT_TRUE(h.prizes[0]->ReleaseStake()) << "staked until handed out";
        }
        // Clears this case's objects before the next hunt is built.
        Engine::Reset();
    }
}

TEST_F(MiniGameTest, AStakedPrizeKeepsItsAmount) {
    Hunt h = MakeHunt(1, 1);
    h.controller->StartGame();
    PlayerData::Spins(10);
    // Set after the start but before the tap, which stakes this amount. The wait below is long
    // enough for the delayed draw, which would otherwise change the prize after it was recorded as
    // owed.
    h.prizes[0]->CoinRewardAmount = 120;
    h.game->OnSlotSelected(h.chests[0]);
    // The start-up draws of the amounts come later and leave the staked one alone.
    Seconds(1.5f);
    EXPECT_EQ(h.prizes[0]->CoinRewardAmount, 120);
    EXPECT_EQ(PlayerData::GetInt(MiniGame_Reward::kPrizeOwedKey, 0), 120);
}

TEST_F(MiniGameTest, EachPrizeIsWonOnceAndTheEmptyChestsTakeTheirShare) {
    // Three prizes of weight 1 in five chests: two chests are empty, so the first chest holds
    // a prize three times in five.
    int firstFull = 0;
    constexpr int kGames = 2000;
    Hunt h = MakeHunt(5, 3);
    for (int g = 0; g < kGames; ++g) {
        h.won.clear();
        h.controller->StartGame();
        // Five paid rounds cost 10 + 15 + 20 + 25 + 30 = 100, so no round is refused for lack of
        // spins.
        PlayerData::Spins(1000);
        for (int c = 0; c < 5; ++c) {
            h.game->OnSlotSelected(h.chests[c]);
            if (c == 0) firstFull += h.won.empty() ? 0 : 1;
        }
        std::map<MiniGame_Reward*, int> times;
        for (MiniGame_Reward* p : h.won) ++times[p];
        ASSERT_EQ(h.won.size(), 3u) << "every prize is found in a game of five chests";
        for (auto& [prize, n] : times) ASSERT_EQ(n, 1);
    }
    // Over 2000 games the standard deviation of this share is about 0.011, so a margin of 0.04
    // leaves room for chance but still catches a wrong share for the empty chests.
    EXPECT_NEAR(firstFull / double(kGames), 0.6, 0.04);
}

TEST_F(MiniGameTest, WeightsAndPriorityShapeTheDraw) {
    // One chest: no share is left for an empty one.
    Hunt h = MakeHunt(1, 3);
    h.prizes[1]->Probability = 0;
    h.controller->StartGame();
    EXPECT_EQ(h.game->mRewards.size(), 2u) << "a prize of weight 0 is not in play";
    // The priority replaces the weight instead of scaling it, or a weight of 0 would have kept the
    // prize out. Zero and negative priorities take a prize out of play.
    h.game->SetRewardPriority("Prize1", 2.0f);
    EXPECT_EQ(h.game->mRewards.size(), 3u);
    h.game->SetRewardPriority("Prize0", 0);
    h.game->SetRewardPriority("Prize2", -1);
    ASSERT_EQ(h.game->mRewards.size(), 1u);
    PlayerData::Spins(10);
    h.game->OnSlotSelected(h.chests[0]);
    ASSERT_EQ(h.won.size(), 1u);
    EXPECT_EQ(h.won[0], h.prizes[1]);
    h.game->SetRewardPriority("NoSuchPrize", 1);
    // The last prize in play has been won, and an unknown name adds nothing.
    EXPECT_TRUE(h.game->mRewards.empty());
}

TEST_F(MiniGameTest, AGameLimitedToOnePrizeOnlyOffersTheFirst) {
    Hunt h = MakeHunt(3, 3);
    h.game->_MaxRewardsPerGame = 1;
    h.controller->StartGame();
    PlayerData::Spins(100);
    // The three rounds cost 45 of the 100 spins, so the later chests do open but have nothing to
    // give.
    for (TreasureHunt_Slot* c : h.chests) h.game->OnSlotSelected(c);
    ASSERT_EQ(h.won.size(), 1u);
    EXPECT_EQ(h.won[0], h.prizes[0]);
}

TEST_F(MiniGameTest, ChestsInPlayAreLaidOutAndTheGameEndsWhenNoneIsClosed) {
    Hunt h = MakeHunt(4, 4);
    h.game->_InitialSlots = 2;
    h.controller->StartGame();
    EXPECT_TRUE(h.chests[0]->gameObject()->activeSelf());
    EXPECT_TRUE(h.chests[1]->gameObject()->activeSelf());
    EXPECT_FALSE(h.chests[2]->gameObject()->activeSelf());
    EXPECT_EQ(h.game->NumChoices(), 2);
    PlayerData::Spins(100);
    // A chest left out of the game plays no round.
    h.game->OnSlotSelected(h.chests[3]);
    EXPECT_EQ(PlayerData::Spins(), 100);
    h.game->OnSlotSelected(h.chests[0]);
    EXPECT_EQ(h.gameOvers, 0);
    h.game->OnSlotSelected(h.chests[1]);
    // The game ends once both chests in play are open; the two left out do not hold it up.
    EXPECT_EQ(h.gameOvers, 1);
    EXPECT_FALSE(h.controller->mIsPlaying);
    // No round once the game is over.
    h.game->OnSlotSelected(h.chests[2]);
    // Two paid rounds took 10 + 15, and the tap after the end took nothing.
    EXPECT_EQ(PlayerData::Spins(), 75);
    // A new game closes the chests again at the first price.
    h.controller->ResetGame();
    EXPECT_TRUE(h.controller->mIsPlaying);
    EXPECT_FALSE(Open(h.chests[0]));
    EXPECT_EQ(h.controller->GetCurrentRoundCost(), 10);
    EXPECT_FALSE(h.prizes[0]->gameObject()->activeSelf()) << "won prizes are hidden again";
}

TEST_F(MiniGameTest, AnEndingPrizeStopsTheGameBeforeTheNextPrompt) {
    Hunt h = MakeHunt(4, 1);
    h.prizes[0]->_EndGame = true;
    h.controller->StartGame();
    PlayerData::Spins(100);
    // Taken after the start, so the opening prompt is left out of the count below. If the prize is
    // in the third chest, two prompts follow, one for each empty chest before it.
    const size_t labels = h.costLabels.size();
    // Only one prize and four chests: open chests until it is found.
    size_t opened = 0;
    for (TreasureHunt_Slot* c : h.chests) {
        h.game->OnSlotSelected(c);
        ++opened;
        if (!h.won.empty()) break;
    }
    ASSERT_EQ(h.won.size(), 1u);
    EXPECT_FALSE(h.controller->mIsPlaying);
    EXPECT_EQ(h.gameOvers, 1);
    // The prompts of the empty chests before it, none after it.
    EXPECT_EQ(h.costLabels.size() - labels, opened - 1);
}

TEST_F(MiniGameTest, TheChestsWaitsAndNegativeTimesSkipTheirStep) {
    struct Case {
        // Zero acts at once, a positive time waits and a negative one drops the step. In the first
        // row the prize comes 0.5 seconds after the tap and the prompt 0.5 after that, so the
        // checks at 0.6 and 1.2 seconds fall just behind them. In the last row the next prompt
        // comes although the prize step is dropped.
        float before, collect, newRound;
        bool firstPrompt, paid, nextPrompt;
    } cases[] = {
        {0, 0.5f, 0.5f, true, true, true},
        {0.3f, 0.5f, -1, true, true, false},
        {-1, -1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Hunt h = MakeHunt(2, 2);
        h.controller->_TimeBeforeStartRound = c.before;
        for (TreasureHunt_Slot* s : h.chests) {
            s->_TimeCollectReward = c.collect;
            s->_TimeNewRound = c.newRound;
        }
        h.controller->StartGame();
        Seconds(0.5f);
        EXPECT_EQ(h.costLabels.size(), c.firstPrompt ? 1u : 0u);
        PlayerData::Spins(100);
        const size_t prompts = h.costLabels.size();
        h.game->OnSlotSelected(h.chests[0]);
        EXPECT_TRUE(h.won.empty()) << "nothing is handed out at the tap";
        Seconds(0.6f);
        EXPECT_EQ(h.won.size(), c.paid ? 1u : 0u);
        Seconds(0.6f);
        EXPECT_EQ(h.costLabels.size() - prompts, c.nextPrompt ? 1u : 0u);
        // Removes this hunt before the next case builds its own; the frame lets the destruction
        // take effect.
        Destroy(h.controller->gameObject());
        Frames(1);
    }
}

TEST_F(MiniGameTest, AChestStillPaysWhenItsPanelIsHiddenWhileItOpens) {
    Hunt h = MakeHunt(2, 2);
    for (TreasureHunt_Slot* s : h.chests) s->_TimeCollectReward = 0.6f;
    h.controller->StartGame();
    PlayerData::Spins(10);
    h.game->OnSlotSelected(h.chests[0]);
    // Hidden right after the tap, with the round paid and 0.6 seconds still to wait. The wait has
    // to go on while the chest's object is inactive, or the paid prize would be lost.
    h.game->gameObject()->SetActive(false);
    Seconds(1.0f);
    EXPECT_EQ(h.won.size(), 1u);
}

TEST_F(MiniGameTest, PrizeAmountsAreDrawnAtStartUp) {
    Hunt h = MakeHunt(3, 3);
    Frames(1);
    // The draw comes with a delay after start-up, so the amounts are read only after a little over
    // a second. They are multiples of ten from 100 to 1490.
    Seconds(1.1f);
    for (MiniGame_Reward* p : h.prizes) {
        EXPECT_GE(p->CoinRewardAmount, 100);
        EXPECT_LE(p->CoinRewardAmount, 1490);
        EXPECT_EQ(p->CoinRewardAmount % 10, 0);
    }
}

TEST_F(MiniGameTest, StartingOnEnableWaitsAFrame) {
    Hunt h;
    Build([&] {
        GameObject* root = GameObject::Create("Game");
        h.controller = root->AddComponent<MiniGame_Controller>();
        // Only the controller is built, so starting on enable is tested apart from any chests.
        // Play begins within the two frames below, not during the build.
        h.controller->_StartGameOnEnable = true;
        return root;
    });
    EXPECT_FALSE(h.controller->mIsPlaying);
    Frames(2);
    EXPECT_TRUE(h.controller->mIsPlaying);
    // Without a game there is no round to refuse or play.
    h.controller->ValidateRound();
    h.controller->DenyRound();
    // Both placeholders are filled, not just the first.
    EXPECT_EQ(MiniGame_Controller::FillFormat("{0} and {0}", 7), "7 and 7");
}
