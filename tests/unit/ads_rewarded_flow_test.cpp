#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"

namespace {

// A screen that pays coins for a rewarded video the way every reward screen does: the watch
// click shows the video and loads the next one half a second later; the flag is polled every
// frame and reported before paying.
class CoinsForVideo : public Component {
public:
    int coins = 0;
    int flagRises = 0;

    void Watch() {
        AdManager::Instance()->ShowRewardedVideoAd(this);
        StartCoroutine(callRv());
    }
    void Update() override {
        AdManager* ads = AdManager::Instance();
        bool flag = ads->canGiveReward(this);
        if (flag && !wasSet_) ++flagRises;
        wasSet_ = flag;
        if (flag) {
            ads->ReportRewardIsGiven(this);
            coins += 25;
            wasSet_ = false;
        }
    }

private:
    Routine callRv() {
        co_await Wait::Seconds(0.5f);
        AdManager::Instance()->LoadRewardedVideoAd();
    }
    bool wasSet_ = false;
};

}  // namespace

class RewardedVideoFlowTest : public AdsFixture {};

TEST_F(RewardedVideoFlowTest, OnlyAVideoWatchedToTheEndPaysAndItPaysOnce) {
    struct Case {
        const char* name;
        bool mediationFirst;
        bool watchToTheEnd;  // else closed early
        int coins;
    } cases[] = {
        {"mediation, watched", true, true, 25},
        {"mediation, closed early", true, false, 0},
        {"second network, watched", false, true, 25},
        {"second network, closed early", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        AdOverlay::Reset();
        AdManager* m = MakeAdManager();
        auto* screen = GameObject::Create("Coins")->AddComponent<CoinsForVideo>();
        m->ChangePriority(c.mediationFirst ? 1 : 0);
        m->LoadRewardedVideoAd();
        Seconds(1.1f);
        ASSERT_TRUE(m->isRewardedVideoReady());

        screen->Watch();
        ASSERT_EQ(AdOverlay::Showing(), "rewarded");
        EXPECT_EQ(AdOverlay::fullScreen().network, c.mediationFirst ? "mediation" : "second");
        Seconds(c.watchToTheEnd ? 5.1f : 2.0f);
        AdOverlay::Close();
        Seconds(1.0f);
        EXPECT_EQ(screen->coins, c.coins);
        EXPECT_EQ(screen->flagRises, c.coins ? 1 : 0);
        EXPECT_FALSE(m->canGiveReward(screen));
        EXPECT_EQ(MediationStandIn::CountCalls("rewarded"), 2) << "the next one was loaded";
    }
}

// A reward went to whichever screen polled the shared flag first: the video coin screen paid
// for a video the chest game or the runner's start offer had asked for.
TEST_F(RewardedVideoFlowTest, AVideosRewardGoesToTheScreenThatAskedOrIsDroppedWhenItIsGone) {
    struct Case {
        const char* name;
        bool askerPolls;      // the asker is still checking when the reward comes
        bool askerDestroyed;  // its screen was left before it checked
        int askerCoins, otherCoins;
        bool dropped;
    } cases[] = {
        {"the asker checks", true, false, 25, 0, false},
        {"the asker hidden, another screen checks", false, false, 0, 0, false},
        {"the asker's screen left", false, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        AdOverlay::Reset();
        LogCapture lines;
        AdManager* m = MakeAdManager();
        GameObject* askerObject = GameObject::Create("Asker");
        Ref<CoinsForVideo> asker = askerObject->AddComponent<CoinsForVideo>();
        auto* other = GameObject::Create("Other")->AddComponent<CoinsForVideo>();
        m->LoadRewardedVideoAd();
        Seconds(1.1f);
        asker->Watch();
        Seconds(5.1f);
        if (!c.askerPolls) askerObject->SetActive(false);
        AdOverlay::Close();
        if (c.askerDestroyed) Destroy(askerObject);
        Seconds(1.0f);
        EXPECT_EQ(asker ? asker->coins : 0, c.askerCoins);
        EXPECT_EQ(other->coins, c.otherCoins);
        EXPECT_EQ(lines.Contains("A rewarded video's reward is dropped") &&
                      lines.Contains("CoinsForVideo that asked for it is gone"),
                  c.dropped);
        // A video the other screen asks for later is its own, and pays it alone.
        m->LoadRewardedVideoAd();
        Seconds(1.1f);
        other->Watch();
        Seconds(5.1f);
        AdOverlay::Close();
        Seconds(1.0f);
        EXPECT_EQ(other->coins, 25);
        EXPECT_EQ(asker ? asker->coins : 0, c.askerCoins);
        if (!c.askerDestroyed) {
            // The hidden asker takes its own reward when it shows again.
            askerObject->SetActive(true);
            Frames(1);
            EXPECT_EQ(asker->coins, 25);
        }
    }
}
