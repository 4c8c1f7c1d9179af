#include <string>
#include <vector>

#include "ads_fixture.h"
#include "effects/ImageSingleFadeInOutEffect.h"
#include "feedback/Haptics.h"
#include "menus/LeftSideBarItem.h"
#include "menus/MainMenu.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"
#include "rewards/CloudClock.h"
#include "rewards/DailyRewards.h"
#include "rewards/DailyRewardsInterface.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "scenes/Common.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "state/TimeManager.h"
#include "support/SceneQueries.h"

namespace {

// Counts the presses the menu's vibration component is asked for (the vibration itself
// comes 0.2 s later, after most buttons have left the menu).
class CountingHaptics : public Haptics {
public:
    static inline int selections = 0;
    void SelectionButton() override { ++selections; }
};

// The real main menu with the sound manager, and empty scenes wherever its buttons lead.
class MainMenuTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The shipped ad settings: an interstitial on every second request.
        GameConfig::Get().adSettingsUrl = FileAddress(GameConfig::DataDir() + "/ad_settings.json");
        PlayerData::ClearEventsForTests();
        CloudClockBuilder::ResetForTests();
        SceneManager::Register("MainMenu", [] {
            Scenes::BuildMainMenu();
            GameObject* menu = FindPath("Canvas/Menu");
            Destroy(menu->GetComponent<Haptics>());
            menu->AddComponent<CountingHaptics>();
        });
        for (const char* name : {"LevelSelection", "Spin", "DailyReward", "RewardedVideo", "Shop",
                                 "SettingsScene", "PP", "CCPAScene"})
            SceneManager::Register(name, [] {});
        Build([] { Common::AuthorSoundManager(); });
        Settings::isCCPA_GDPR(true);
    }
    void TearDown() override {
        PlayerData::ClearEventsForTests();
        CloudClockBuilder::ResetForTests();
        AdsFixture::TearDown();
    }
    MainMenu* Open() {
        SceneManager::LoadNow("MainMenu");
        Frames(1);
        return FindObjectOfType<MainMenu>();
    }
    static bool BadgeOn(LeftSideBarItem* item) {
        return item->Glow->activeSelf() && item->Alarm->activeSelf();
    }
    static bool Shown(const std::string& path) {
        GameObject* o = FindPath(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace

TEST_F(MainMenuTest, StartShowsTheBannerPreloadsAndRemembersTheMenu) {
    // In the game the ad manager has its settings from the launch screen on.
    Open();
    auto* manager = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance();
    ASSERT_TRUE(FramesUntil([&] { return manager->fd->Frequency() != 0; }));
    Open();
    EXPECT_EQ(PlayerData::LastActivceScene(), "MainMenu");
    Seconds(2.5f);
    EXPECT_TRUE(AdOverlay::Shows("banner"));
    auto* ads = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance();
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_TRUE(ads->isRewardedVideoReady());
}

TEST_F(MainMenuTest, AMenuLeavingForConsentLightsNoBadgesAndAsksNoWebClock) {
    Settings::isCCPA_GDPR(false);
    GameConfig::Get().extra["webClockUrls"] = {"http://127.0.0.1:1/time"};
    Open();
    Seconds(2.5f);
    // Nor did its calendar ask the web clock.
    EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::NotInitialized);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "CCPAScene");
    // No badge check ran: the daily gift's timer was not started.
    EXPECT_EQ(PlayerData::GetTime(GameConstants::DailyRewardTimeKey), CustomTime());
    EXPECT_FALSE(log.Contains("Reward timer"));
}

TEST_F(MainMenuTest, EveryButtonGivesItsFeedbackAndOpensItsScreen) {
    struct Case {
        const char* op;
        void (MainMenu::*call)();
        bool click, select, interstitial;
        const char* scene;
    } cases[] = {
        {"PlayButtonClick", &MainMenu::PlayButtonClick, true, true, true, "LevelSelection"},
        {"PlaySpinButtonClick", &MainMenu::PlaySpinButtonClick, true, true, true, "Spin"},
        {"OpenDailyReward", &MainMenu::OpenDailyReward, true, true, true, "DailyReward"},
        {"OpenRewardedVideo", &MainMenu::OpenRewardedVideo, true, true, false, "RewardedVideo"},
        {"OnShopButtonClick", &MainMenu::OnShopButtonClick, true, true, false, "Shop"},
        {"OpenSettings", &MainMenu::OpenSettings, true, false, false, "SettingsScene"},
        {"PrivacyPolicyButtonClick", &MainMenu::PrivacyPolicyButtonClick, false, true, false, "PP"},
        {"OnRestoreButtonClick", &MainMenu::OnRestoreButtonClick, true, true, false, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        MainMenu* menu = Open();
        auto* ads = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance();
        // A frequency that counts requests without showing one.
        ApplySettings(ads, R"({"frequency": 50})");
        const int requests = ads->fCount;
        Audio::ClearPlayed();
        CountingHaptics::selections = 0;
        (menu->*c.call)();
        Seconds(0.1f);
        EXPECT_EQ(PlayedSounds("click_") == 1, c.click);
        EXPECT_EQ(CountingHaptics::selections, c.select ? 1 : 0);
        EXPECT_EQ(ads->fCount - requests, c.interstitial ? 1 : 0);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
    }
}

TEST_F(MainMenuTest, TheVibrationButtonTurnsVibrationTheOtherWayEachPress) {
    MainMenu* menu = Open();
    ASSERT_TRUE(Settings::isHapticsOn());
    menu->OnVibaretButtonclick();
    EXPECT_FALSE(Settings::isHapticsOn());
    EXPECT_EQ(prefs().GetInt("isHapticsOn", -1), 1);
    menu->OnVibaretButtonclick();
    EXPECT_TRUE(Settings::isHapticsOn());
    EXPECT_EQ(prefs().GetInt("isHapticsOn", -1), 0);
}

TEST_F(MainMenuTest, TheRateButtonAsksForAReview) {
    MainMenu* menu = Open();
    const int before = ReviewStandIn::requests();
    menu->requestForRew();
    Seconds(0.5f);
    EXPECT_EQ(ReviewStandIn::requests(), before + 1);
}

TEST_F(MainMenuTest, BadgesShowWhatWaits) {
    // First visit: a daily gift and day 1 of the calendar wait; 5 spins open no chest.
    MainMenu* menu = Open();
    EXPECT_FALSE(BadgeOn(menu->chestGameButton));
    EXPECT_TRUE(BadgeOn(menu->daily7DayRewardButton));
    EXPECT_TRUE(BadgeOn(menu->dailyGiftButton));
    // No video is loaded at the first check; the one loaded within 2 s lights at the second.
    EXPECT_FALSE(BadgeOn(menu->RVButton));
    Seconds(2.1f);
    EXPECT_TRUE(BadgeOn(menu->RVButton));

    // Nothing waits: no spins, the gift and day 1 claimed.
    PlayerData::Spins(0);
    PlayerData::AvilableDailyReward(0);
    menu->dailyRewards->dailyRewards->ClaimPrize();
    menu = Open();
    EXPECT_FALSE(BadgeOn(menu->chestGameButton));
    EXPECT_FALSE(BadgeOn(menu->daily7DayRewardButton));
    EXPECT_FALSE(BadgeOn(menu->dailyGiftButton));
    // Two days after the claim the calendar's badge is back.
    clock().Advance(48 * 3600.0);
    PlayerData::SetTime(GameConstants::DailyRewardTimeKey, TimeManager::GetCurrentTime());
    menu = Open();
    EXPECT_TRUE(BadgeOn(menu->daily7DayRewardButton));
}

TEST_F(MainMenuTest, AVideoLoadedAfterTheSecondCheckWaitsForTheNextVisit) {
    Set("mediationLoadDelay", 3.0);
    Set("secondLoadDelay", 3.0);
    MainMenu* menu = Open();
    Seconds(4.0f);
    EXPECT_TRUE(CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance()->isRewardedVideoReady());
    EXPECT_FALSE(BadgeOn(menu->RVButton));
    menu = Open();
    EXPECT_TRUE(BadgeOn(menu->RVButton));
}

TEST_F(MainMenuTest, TheDailyGiftWaitsAfter240MinutesAndRestartsItsPeriod) {
    Open();
    PlayerData::AvilableDailyReward(0);
    clock().Set({2026, 12, 23, 10, 0, 0});
    PlayerData::SetTime(GameConstants::DailyRewardTimeKey, CustomTime(2026, 12, 23, 6, 1, 0));
    MainMenu* menu = Open();  // 239 minutes
    EXPECT_FALSE(BadgeOn(menu->dailyGiftButton));
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 0);
    EXPECT_EQ(PlayerData::GetTime(GameConstants::DailyRewardTimeKey),
              CustomTime(2026, 12, 23, 6, 1, 0));

    clock().Advance(60);  // 240 minutes
    menu = Open();
    EXPECT_TRUE(BadgeOn(menu->dailyGiftButton));
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 1);
    EXPECT_EQ(PlayerData::GetTime(GameConstants::DailyRewardTimeKey),
              CustomTime(2026, 12, 23, 10, 1, 0));

    // A gift already waiting: the timestamp is neither read nor changed, whatever its age.
    clock().Advance(10 * 3600.0);
    menu = Open();
    Seconds(2.1f);
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 1);
    EXPECT_EQ(PlayerData::GetTime(GameConstants::DailyRewardTimeKey),
              CustomTime(2026, 12, 23, 10, 1, 0));
}

TEST_F(MainMenuTest, ABadgeThatIsOffStillRunsItsPulseOnceWithoutRepeat) {
    PlayerData::IsSpinsNotFirstTime(1);  // spins stay 0
    // No daily gift waits, and its period has just begun.
    PlayerData::IsDailyNotFirstTime(1);
    PlayerData::SetTime(GameConstants::DailyRewardTimeKey, TimeManager::GetCurrentTime());
    MainMenu* menu = Open();
    auto* pulse =
        menu->daily7DayRewardButton->gameObject()->GetComponent<ImageSingleFadeInOutEffect>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->isInfinitePlay);
    // The gift's badge is off: its pulse ran once without repeat, left the glow's colour as
    // it was and the button in view.
    LeftSideBarItem* gift = menu->dailyGiftButton;
    auto* giftPulse = gift->gameObject()->GetComponent<ImageSingleFadeInOutEffect>();
    EXPECT_FALSE(giftPulse->isInfinitePlay);
    EXPECT_FALSE(BadgeOn(gift));
    Seconds(2.5f);
    EXPECT_FALSE(BadgeOn(gift));
    EXPECT_TRUE(gift->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(giftPulse->image->color().a, 1.0f);
    // The chest badge is off too (no spins), and its button stays in view.
    auto* chest = menu->chestGameButton->gameObject()->GetComponent<ImageSingleFadeInOutEffect>();
    EXPECT_FALSE(chest->isInfinitePlay);
    EXPECT_FALSE(BadgeOn(menu->chestGameButton));
    EXPECT_TRUE(menu->chestGameButton->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, EveryEntryOfTheHubIsShownAndLeadsSomewhere) {
    MainMenu* menu = Open();
    Seconds(2.1f);
    // Every entry of the hub has its screen now.
    for (const char* shown : {"Canvas/SideBar/chestGameButton", "Canvas/InboxButton",
                              "Canvas/SideBar/daily7DayRewardButton", "Canvas/SideBar/RVButton",
                              "Canvas/SideBar/dailyGiftButton", "Canvas/Play",
                              "Canvas/Buttons/Shop", "Canvas/Buttons/Spin", "Canvas/Buttons/Rate",
                              "Canvas/Buttons/Settings", "Canvas/Buttons/Privacy"}) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(Shown(shown));
        EXPECT_FALSE(FindPath(shown)->GetComponent<Button>()->onClick.bindings().empty());
    }
    // The 7-day button opens the calendar over the hub, and its close button hides it.
    EXPECT_FALSE(Shown("Calendar/DailyRewards/Panel"));
    FindPath("Canvas/SideBar/daily7DayRewardButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown("Calendar/DailyRewards/Panel"));
    FindPath("Calendar/DailyRewards/Panel/Card/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(Shown("Calendar/DailyRewards/Panel"));
    // So do the chest game and the inbox.
    FindPath("Canvas/SideBar/chestGameButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown("ChestGame/Game/Panel"));
    FindPath("ChestGame/Game/Panel/Card/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(Shown("ChestGame/Game/Panel"));
    FindPath("Canvas/InboxButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown("Inbox/Manager/Panel"));
    FindPath("Inbox/Manager/Panel/Card/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(Shown("Inbox/Manager/Panel"));
    EXPECT_EQ(menu->dailyRewards->dailyRewardsUI.size(), 7u);
}

TEST_F(MainMenuTest, TheSettingsIconTurnsBackAndForth) {
    MainMenu* menu = Open();
    ASSERT_NE(menu->SettingsIcon, nullptr);
    EXPECT_TRUE(Tweens::IsTweening(menu->SettingsIcon));
    Transform& icon = menu->SettingsIcon->transform();
    auto turned = [&] {
        const float z = icon.localEulerAngles().z;
        return z < -1.0f ? z + 360.0f : z;
    };
    Seconds(1.5f);
    EXPECT_NEAR(turned(), 135.0f, 3.0f);
    Seconds(1.5f);
    EXPECT_NEAR(turned(), 270.0f, 3.0f);
    Seconds(1.5f);
    EXPECT_NEAR(turned(), 135.0f, 3.0f);
    Seconds(1.5f);
    EXPECT_NEAR(turned(), 0.0f, 3.0f);
}

// The chest badge glowed at any spin count above 0, while the first chest costs 10.
TEST_F(MainMenuTest, TheChestBadgeGlowsOnlyWhenTheSpinsCoverTheNextChest) {
    struct Case {
        int spins;
        int roundsPlayed;  // chests already opened in this game
        bool on;
    } cases[] = {{0, 0, false}, {1, 0, false},  {9, 0, false}, {10, 0, true},
                 {40, 0, true}, {14, 1, false}, {15, 1, true}};
    PlayerData::IsSpinsNotFirstTime(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.spins << " spins, " << c.roundsPlayed << " played");
        PlayerData::Spins(c.spins);
        MainMenu* menu = Open();
        menu->chestRounds->mNumPayedRounds = c.roundsPlayed;
        menu->CheckLeftSideOptions();
        EXPECT_EQ(BadgeOn(menu->chestGameButton), c.on);
    }
}

// A claimed calendar day left its badge lit until the menu was opened again.
TEST_F(MainMenuTest, ThePanelsOfTheHubRefreshItsBadgesWhenTheyClose) {
    PlayerData::IsSpinsNotFirstTime(1);
    PlayerData::Spins(10);
    MainMenu* menu = Open();
    Frames(1);
    ASSERT_TRUE(BadgeOn(menu->daily7DayRewardButton));
    ASSERT_TRUE(BadgeOn(menu->chestGameButton));
    const std::string calendar = "Calendar/DailyRewards/Panel";
    FindPath("Canvas/SideBar/daily7DayRewardButton")->GetComponent<Button>()->Click();
    FindPath(calendar + "/Card/Days/Day1")->GetComponent<Button>()->Click();
    FindPath(calendar + "/Card/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(BadgeOn(menu->daily7DayRewardButton));

    const std::string chests = "ChestGame/Game/Panel";
    FindPath("Canvas/SideBar/chestGameButton")->GetComponent<Button>()->Click();
    Frames(1);
    FindPath(chests + "/Card/Chests/Chest1")->GetComponent<Button>()->Click();
    ASSERT_EQ(PlayerData::Spins(), 0);
    FindPath(chests + "/Card/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(BadgeOn(menu->chestGameButton));
    // Escape closes the same way.
    PlayerData::Spins(20);
    FindPath("Canvas/SideBar/chestGameButton")->GetComponent<Button>()->Click();
    Frames(1);
    Input::PressKey(KeyCode::Escape);
    Frames(1);
    Input::ReleaseKey(KeyCode::Escape);
    EXPECT_FALSE(Shown(chests));
    EXPECT_TRUE(BadgeOn(menu->chestGameButton)) << "15 spins pay for the next chest";
}

TEST_F(MainMenuTest, TheSettingsIconSwaysExceptUnderReducedMotion) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Settings::isReducedMotion(reduced);
        MainMenu* menu = Open();
        ASSERT_NE(menu->SettingsIcon, nullptr);
        Seconds(1.0f);
        const float angle = menu->SettingsIcon->transform().localEulerAngles().z;
        if (reduced)
            EXPECT_NEAR(angle, 0.0f, 1e-3f);
        else
            EXPECT_GT(std::abs(angle), 10.0f);
    }
}
