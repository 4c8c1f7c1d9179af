#include <gtest/gtest.h>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/RewardShowing.h"
#include "platform/sim/ReviewStandIn.h"
#include "rewards/SpinScene.h"
#include "rewards/SpinWheel.h"
#include "rewards_fixture.h"
#include "state/TimeManager.h"
#include "support/CommitLog.h"
#include "support/RefusingStore.h"

class SpinWheelTest : public RewardsFixture {
protected:
    static SpinWheel* Wheel() { return FindPath("Canvas/Wheel")->GetComponent<SpinWheel>(); }
    static SpinScene* Scene() { return FindPath("Canvas")->GetComponent<SpinScene>(); }
    // The stock and the last credit as if the player had been here before.
    void Returning(int spins, long long secondsSinceCredit) {
        PlayerData::IsSpinsNotFirstTime(1);
        PlayerData::Spins(spins);
        LocalDateTime t = FromCivilSeconds(CivilSeconds(*clock().NowLocal()) - secondsSinceCredit);
        PlayerData::SetTime("SpinTime",
                            CustomTime(t.year, t.month, t.day, t.hour, t.minute, t.second));
    }
    void SpinToTheEnd() {
        Click("Canvas/SpinButton");
        Seconds(3.2f);
    }
};

TEST_F(SpinWheelTest, FirstVisitGivesFiveSpinsAndStartsTheTimer) {
    Open("Spin");
    EXPECT_EQ(PlayerData::Spins(), 5);
    EXPECT_EQ(PlayerData::GetInt("SpinTime_hour", 0), 10);
    EXPECT_EQ(TextAt("Canvas/SpinButton"), "5");
    EXPECT_EQ(TextAt("Canvas/Spins"), "5");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TextAt("Canvas/Wheel/Texts/Prize" + std::to_string(i)),
                  std::to_string(Wheel()->prize[static_cast<size_t>(i)]));
    EXPECT_FLOAT_EQ(Wheel()->anglePerItem, 45.0f);
}

TEST_F(SpinWheelTest, TheTimerCreditsWholePeriodsUpToFiveAndNeverCutsAStockFromVideos) {
    struct Case {
        const char* name;
        int spins;
        long long since;
        int after;
        const char* button;
    } cases[] = {
        {"4 min 30 s, empty", 0, 270, 0, "00:00:30"}, {"5 min, empty", 0, 300, 1, "1"},
        {"17 min, empty", 0, 17 * 60, 3, "3"},        {"an hour, two left", 2, 3600, 5, "5"},
        {"seven from videos", 7, 600, 7, "7"},        {"exactly five", 5, 600, 5, "5"},
    };
    for (const auto& c : cases) {
        Returning(c.spins, c.since);
        Open("Spin");
        EXPECT_EQ(PlayerData::Spins(), c.after) << c.name;
        EXPECT_EQ(TextAt("Canvas/SpinButton"), c.button) << c.name;
    }
}

TEST_F(SpinWheelTest, AfterSeventeenMinutesTheNextSpinComesFiveMinutesAfterTheReturn) {
    Returning(0, 17 * 60);
    Open("Spin");
    ASSERT_EQ(PlayerData::Spins(), 3);
    PlayerData::Spins(0);
    clock().Advance(4 * 60 + 58);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Spins(), 0);
    clock().Advance(2);
    Seconds(1.1f);
    EXPECT_EQ(PlayerData::Spins(), 1);
}

TEST_F(SpinWheelTest, TheWheelTurnsSlowsAndStopsOnThePrizeItPays) {
    Open("Spin");
    std::vector<float> angles;
    Click("Canvas/SpinButton");
    ASSERT_TRUE(Wheel()->spinning);
    EXPECT_EQ(PlayerData::Spins(), 4);
    int sector = Wheel()->itemNumber;
    int turns = Wheel()->randomTime;
    float last = 0, firstStep = -1, lastStep = 0;
    for (int f = 0; Wheel()->spinning && f < 400; ++f) {
        Frames(1);
        float now = FindPath("Canvas/Wheel")->transform().localEulerAngles().z;
        float step = std::remainder(now - last, 360.0f);
        if (firstStep < 0 && f > 2) firstStep = std::abs(step);
        if (Wheel()->spinning) lastStep = std::abs(step);
        last = now;
    }
    EXPECT_FALSE(Wheel()->spinning);
    EXPECT_GE(turns, 1);
    EXPECT_LE(turns, 3);
    // Slower at the end than near the start.
    EXPECT_LT(lastStep, firstStep);
    float rest = FindPath("Canvas/Wheel")->transform().localEulerAngles().z;
    EXPECT_NEAR(std::remainder(rest - 45.0f * sector, 360.0f), 0.0f, 0.01f);
    int prize = Wheel()->prize[static_cast<size_t>(sector)];
    EXPECT_EQ(PlayerData::Coins(), prize);
    EXPECT_TRUE(log.Contains("Prise " + std::to_string(prize)));
    auto* ps = FindPath("Canvas/Particles")->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->burstCount(), 4 * (prize / 10));
    EXPECT_EQ(ps->playCount(), 1);
}

TEST_F(SpinWheelTest, SectorsWithSevenPrizesUseWholeDegrees) {
    SpinWheel* w = Build([] {
        auto* o = GameObject::Create("W");
        auto* wheel = o->AddComponent<SpinWheel>();
        wheel->prize = {1, 2, 3, 4, 5, 6, 7};
        return wheel;
    });
    Frames(1);
    EXPECT_FLOAT_EQ(w->anglePerItem, 51.0f);
}

TEST_F(SpinWheelTest, PressingDuringASpinSpendsNothingButPlaysTheSoundAgain) {
    Open("Spin");
    Click("Canvas/SpinButton");
    Audio::ClearPlayed();
    Click("Canvas/SpinButton");
    EXPECT_EQ(PlayerData::Spins(), 4);
    EXPECT_EQ(PlayedSounds("whoosh"), 1);
}

TEST_F(SpinWheelTest, TheLastSpinPlacesTheRemindersAgainAndAsksForAReview) {
    Returning(1, 10);
    Open("Spin");
    LocalNotification stale;
    stale.id = 10;
    stale.intentData = "SpinReward_59m";
    stale.fireTime = *clock().NowLocal();
    store().SendNotification(stale, "channel_id");
    Click("Canvas/SpinButton");
    EXPECT_FALSE(store().Find(10));  // cancelled at once
    Seconds(0.15f);
    struct Reminder {
        int id;
        const char* data;
        long long minutes;
    } reminders[] = {{9, "SpinReward_30m", 30},
                     {10, "SpinReward_59m", 59},
                     {11, "SpinReward_90m", 90},
                     {12, "SpinReward_119m", 119}};
    for (const auto& r : reminders) {
        auto e = store().Find(r.id);
        ASSERT_TRUE(e) << r.data;
        EXPECT_EQ(e->notification.intentData, r.data);
        EXPECT_EQ(e->notification.text, "\xF0\x9F\x8E\x81 Get exciting prizes\nSpin Now");
        EXPECT_EQ(e->notification.number, 1);
        EXPECT_NEAR(SecondsUntil(r.id), r.minutes * 60, 1);
    }
    // The card waits for the wheel to stop and show its prize.
    Seconds(1.0f);
    EXPECT_FALSE(AdOverlay::reviewCard().visible);
    EXPECT_TRUE(ReviewStandIn::launchWaiting());
    Seconds(3.0f + RewardShowing::kPrizeSeconds + 0.2f);
    EXPECT_TRUE(AdOverlay::reviewCard().visible);
}

// While the stock is empty the button shows the time to the next spin as a clock, not on a
// green button; the green comes back with the spin.
TEST_F(SpinWheelTest, TheCountdownIsNotDrawnInsideAGreenButton) {
    Returning(0, 17 * 60);
    Open("Spin");
    auto plate = [] {
        return FindPath("Canvas/SpinButton")->GetComponent<Image>()->sprite()->name;
    };
    EXPECT_EQ(plate(), "button_success");
    PlayerData::Spins(0);
    Seconds(1.1f);
    EXPECT_EQ(plate(), "pill");
    clock().Advance(5 * 60);
    Seconds(1.1f);
    ASSERT_EQ(PlayerData::Spins(), 1);
    EXPECT_EQ(plate(), "button_success");
}

TEST_F(SpinWheelTest, WithNoSpinsTheButtonAndTheSpaceKeyOpenThePanelAndSpinNothing) {
    for (bool videoReady : {false, true}) {
        Returning(0, 10);
        Open("Spin");
        if (videoReady) LoadEverything(AdManager::Instance());
        for (int viaKey = 0; viaKey < 2; ++viaKey) {
            FindPath("Canvas/InsufficientPanel")->SetActive(false);
            if (viaKey) {
                Input::PressKey(KeyCode::Space);
                Frames(1);
                Input::ReleaseKey(KeyCode::Space);
            } else {
                Click("Canvas/SpinButton");
            }
            EXPECT_FALSE(Wheel()->spinning);
            EXPECT_EQ(PlayerData::Spins(), 0);
            EXPECT_TRUE(Shown("Canvas/InsufficientPanel"));
            EXPECT_EQ(TextAt("Canvas/InsufficientPanel/Card/Text"),
                      videoReady ? "Insufficient spins,\nwatch video ad to get a spin"
                                 : "Insufficient spins");
            EXPECT_EQ(Shown("Canvas/InsufficientPanel/Card/WatchVideo"), videoReady);
        }
    }
}

TEST_F(SpinWheelTest, TheSpaceKeySpinsLikeTheButtonWhenThereAreSpins) {
    Open("Spin");
    Input::PressKey(KeyCode::Space);
    Frames(1);
    Input::ReleaseKey(KeyCode::Space);
    EXPECT_TRUE(Wheel()->spinning);
    EXPECT_EQ(PlayerData::Spins(), 4);
}

TEST_F(SpinWheelTest, LeavingMidSpinPaysThePrizeOnce) {
    Open("Spin");
    Click("Canvas/SpinButton");
    ASSERT_TRUE(Wheel()->spinning);
    int prize = Wheel()->prize[static_cast<size_t>(Wheel()->itemNumber)];
    Click("Canvas/Back");
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(PlayerData::Coins(), prize);
    Seconds(4.0f);
    EXPECT_EQ(PlayerData::Coins(), prize);
    EXPECT_EQ(log.Count("Prise "), 1);
}

// A spin paid for and killed mid-turn lost its prize: the cost and the prize owed are one
// commit, the paid prize clears it with the coins, and the next start pays what is owed.
TEST_F(SpinWheelTest, ASpinsCostAndPrizeAreStoredTogetherAndAPrizeCutShortIsPaidLater) {
    auto store = std::make_unique<CommitLog>();
    CommitLog* commits = store.get();
    Services::SetPrefs(std::move(store));
    Returning(3, 10);
    Open("Spin");
    commits->commits.clear();
    Click("Canvas/SpinButton");
    const int prize = Wheel()->prize[static_cast<size_t>(Wheel()->itemNumber)];
    EXPECT_EQ(commits->commits, (std::vector<CommitLog::Keys>{{"spins", "SpinPrizeOwed"}}));
    EXPECT_EQ(PlayerData::GetInt(SpinWheel::kPrizeOwedKey, 0), prize);
    Seconds(4.0f);
    EXPECT_EQ(commits->commits.back(), (CommitLog::Keys{"coins", "SpinPrizeOwed"}));
    EXPECT_FALSE(prefs().HasKey(SpinWheel::kPrizeOwedKey));
    EXPECT_EQ(PlayerData::Coins(), prize);

    // As the store is after a kill mid-turn: the spin spent, its prize owed.
    PlayerData::SetInt(SpinWheel::kPrizeOwedKey, 70);
    SpinWheel::PayOwedPrize();
    EXPECT_EQ(PlayerData::Coins(), prize + 70);
    EXPECT_FALSE(prefs().HasKey(SpinWheel::kPrizeOwedKey));
    EXPECT_TRUE(log.Contains("70 coins paid now"));
    SpinWheel::PayOwedPrize();
    EXPECT_EQ(PlayerData::Coins(), prize + 70);
}

TEST_F(SpinWheelTest, AWatchedVideoAddsOneSpinWithinASecond) {
    Returning(0, 10);
    Open("Spin");
    WatchAVideo(Scene());
    Seconds(1.05f);
    EXPECT_EQ(PlayerData::Spins(), 1);
    EXPECT_FALSE(AdManager::Instance()->canGiveReward(Scene()));
    Seconds(2.0f);
    EXPECT_EQ(PlayerData::Spins(), 1);
}

TEST_F(SpinWheelTest, APressInTheFirstFrameStopsOnThePrizeItPays) {
    SceneManager::LoadNow("Spin");
    Click("Canvas/SpinButton");  // before any Start
    ASSERT_TRUE(Wheel()->spinning);
    int sector = Wheel()->itemNumber;
    Seconds(3.5f);
    float rest = FindPath("Canvas/Wheel")->transform().localEulerAngles().z;
    EXPECT_NEAR(std::remainder(rest - 45.0f * sector, 360.0f), 0.0f, 0.01f);
    EXPECT_EQ(PlayerData::Coins(), Wheel()->prize[static_cast<size_t>(sector)]);
}

TEST_F(SpinWheelTest, TheSpaceKeyUnderAFullScreenAdSpinsNothing) {
    Open("Spin");
    LoadEverything(AdManager::Instance());
    AdManager::Instance()->ShowRewardedVideoAd(Scene());
    Frames(1);
    ASSERT_TRUE(AdScreen::FullScreenAdShowing());
    Input::PressKey(KeyCode::Space);
    Frames(1);
    Input::ReleaseKey(KeyCode::Space);
    EXPECT_FALSE(Wheel()->spinning);
    EXPECT_EQ(PlayerData::Spins(), 5);
}

// A spin whose commit failed was rolled back, yet the wheel turned and the next commit paid
// its prize: coins for no spin.
TEST_F(SpinWheelTest, ASpinThatCannotBeSavedDoesNotTurnAndSaysSo) {
    Returning(3, 10);
    Open("Spin");
    RefusingStore* refusing = RefusingStore::Install();
    refusing->refuseKey = SpinWheel::kPrizeOwedKey;
    refusing->refusing = true;
    Click("Canvas/SpinButton");
    EXPECT_FALSE(Wheel()->spinning);
    EXPECT_EQ(refusing->refused, 1);
    EXPECT_TRUE(Shown("Canvas/Notice"));
    EXPECT_EQ(TextAt("Canvas/Notice"), "Not saved: try again");
    EXPECT_TRUE(log.Contains("The wheel did not turn"));
    Seconds(4.0f);
    EXPECT_EQ(PlayerData::Spins(), 3);
    EXPECT_EQ(PlayerData::Coins(), 0);
    EXPECT_FALSE(prefs().HasKey(SpinWheel::kPrizeOwedKey));
    for (int id = 9; id <= 12; ++id) EXPECT_FALSE(store().Find(id)) << id;
    // Once the store takes commits again, the spin is spent and paid as ever.
    refusing->refusing = false;
    SpinToTheEnd();
    EXPECT_EQ(PlayerData::Spins(), 2);
    EXPECT_EQ(PlayerData::Coins(), Wheel()->prize[static_cast<size_t>(Wheel()->itemNumber)]);
}
