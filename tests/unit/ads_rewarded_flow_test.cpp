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
        AdManager::Instance()->ShowRewardedVideoAd();
        StartCoroutine(callRv());
    }
    void Update() override {
        AdManager* ads = AdManager::Instance();
        bool flag = ads->canGiveReward();
        if (flag && !wasSet_) ++flagRises;
        wasSet_ = flag;
        if (flag) {
            ads->ReportRewardIsGiven();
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
        EXPECT_FALSE(m->canGiveReward());
        EXPECT_EQ(MediationStandIn::CountCalls("rewarded"), 2) << "the next one was loaded";
    }
}
