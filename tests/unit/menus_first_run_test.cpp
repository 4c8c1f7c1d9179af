/*
 * Runs the splash, main menu and consent components through a first launch, each in a scene that
 * holds little more than the component itself. A test sets consent and the first-time flags, loads
 * a scene with LoadNow, and reads the outcome from the active scene's name and from the values
 * PlayerData and Settings keep. A scene change that a component asks for is checked only after
 * frames have run, whereas LoadNow's own scene is active at once.
 */
#include "menus/CCPA.h"
#include "menus/MainMenu.h"
#include "menus/Splash.h"
#include "platform/services/Application.h"
#include "platform/services/GameConfig.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"

namespace {
void RegisterProbeScenes() {
    SceneManager::Register("Splash", [] { GameObject::Create("S")->AddComponent<Splash>(); });
    SceneManager::Register("MainMenu", [] { GameObject::Create("M")->AddComponent<MainMenu>(); });
    SceneManager::Register("CCPAScene", [] { GameObject::Create("C")->AddComponent<CCPA>(); });
    // The consent component names this scene as its default target, so it is registered, but only
    // its name matters here.
    SceneManager::Register("HomeScreen", [] { GameObject::Create("H"); });
}
}  // namespace

class FirstRunMenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterProbeScenes();
    }
};

TEST_F(FirstRunMenuTest, WithoutConsentTheMenuSendsToConsentAndSeedsNothing) {
    SceneManager::LoadNow("MainMenu");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "CCPAScene");
    EXPECT_EQ(PlayerData::Spins(), 0);
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 0);
    // A date of 0 is how a time that was never stamped reads back; the table below relies on the
    // same sign.
    EXPECT_EQ(PlayerData::GetTime("SpinTime").date, 0);
}

TEST_F(FirstRunMenuTest, SeedingStepsAreIndependentAndRunOnce) {
    struct Case {
        // For both flags 0 means not yet seeded. With {1, 0} the gift step is skipped, leaving 0
        // gifts and no daily stamp, while the spin step still grants 5 and stamps its time.
        int dailyFirst, spinsFirst;
        int spins, gifts;
        bool dailyStamped, spinStamped;
    } cases[] = {
        {0, 0, 5, 1, true, true},
        {1, 0, 5, 0, false, true},
        {0, 1, 0, 1, true, false},
        {1, 1, 0, 0, false, false},
    };
    for (auto& c : cases) {
        // Each row gets an empty store, or the spins and stamps of the row before would still be
        // there. Consent and the flags are therefore written after the swap.
        Services::SetPrefs(MakeMemoryPrefStore());
        Settings::isCCPA_GDPR(true);
        PlayerData::IsDailyNotFirstTime(c.dailyFirst);
        PlayerData::IsSpinsNotFirstTime(c.spinsFirst);
        SceneManager::LoadNow("MainMenu");
        EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
        EXPECT_EQ(PlayerData::Spins(), c.spins);
        EXPECT_EQ(PlayerData::AvilableDailyReward(), c.gifts);
        EXPECT_EQ(PlayerData::GetTime("DailyRewardTime").date != 0, c.dailyStamped);
        EXPECT_EQ(PlayerData::GetTime("SpinTime").date != 0, c.spinStamped);
        EXPECT_EQ(PlayerData::IsDailyNotFirstTime(), 1);
        EXPECT_EQ(PlayerData::IsSpinsNotFirstTime(), 1);
    }
}

TEST_F(FirstRunMenuTest, SecondVisitKeepsUsedSpinsAndTimestamps) {
    Settings::isCCPA_GDPR(true);
    SceneManager::LoadNow("MainMenu");
    PlayerData::Spins(0);
    CustomTime stamped = PlayerData::GetTime("SpinTime");
    // Without the hour's advance, a second stamping could write the same time and go unnoticed.
    clock().Advance(3600);
    SceneManager::LoadNow("MainMenu");
    EXPECT_EQ(PlayerData::Spins(), 0);
    EXPECT_EQ(PlayerData::GetTime("SpinTime"), stamped);
}

// The all-zero record of a failed reading would stop both timers for good; nothing is
// stored and the first check seeds them (see the time keeping tests).
TEST_F(FirstRunMenuTest, FirstVisitUnderAFailedClockReadingStoresNoTime) {
    Settings::isCCPA_GDPR(true);
    clock().Fail(true);
    SceneManager::LoadNow("MainMenu");
    EXPECT_EQ(PlayerData::Spins(), 5);
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 1);
    // The raw keys are asked because GetTime gives a date of 0 both for a missing time and for a
    // stored all-zero one.
    for (const char* key : {"SpinTime_date", "DailyRewardTime_date", "SpinTime_year"})
        EXPECT_FALSE(prefs().Get(key).has_value()) << key;
    EXPECT_TRUE(log.Contains("not stored"));
}

TEST_F(FirstRunMenuTest, AgreeingStoresConsentAndOpensTheNextScene) {
    SceneManager::LoadNow("CCPAScene");
    auto* ccpa = FindObjectOfType<CCPA>();
    EXPECT_EQ(ccpa->NextSceneName, "HomeScreen");
    // Leading to the menu instead lets the 5 seeded spins show that it accepted the consent just
    // stored.
    ccpa->NextSceneName = "MainMenu";
    ccpa->OnAgreeButtonClick();
    EXPECT_TRUE(Settings::isCCPA_GDPR());
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(PlayerData::Spins(), 5);
}

TEST_F(FirstRunMenuTest, TermsOpenOnlyForOtherIdentifiers) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    SceneManager::LoadNow("CCPAScene");
    auto* ccpa = FindObjectOfType<CCPA>();
    struct Case {
        const char* id;
        // The last two rows differ in letter case and in what surrounds the name, and neither may
        // open anything.
        bool opens;
    } cases[] = {{"org.popstack.game", true}, {"com.QuorVel.toys", false}, {"quorvel", false}};
    for (auto& c : cases) {
        opened.clear();
        Application::identifier(c.id);
        ccpa->openTerms();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.id;
        if (c.opens) {
            EXPECT_EQ(opened[0], GameConfig::Get().termsUrl);
        }
    }
    Application::identifier("org.popstack.game");
    // The opener captures a local vector by reference, so it must be removed before the test
    // returns.
    Application::SetUrlOpener(nullptr);
}

TEST_F(FirstRunMenuTest, SplashOpensTheMenuAfterFiveSecondsOfGameTime) {
    SceneManager::LoadNow("Splash");
    Seconds(4.95f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Splash");
    Seconds(0.1f);
    // No consent is stored here, so the menu may already have passed on to the consent scene; only
    // leaving the splash is certain.
    EXPECT_NE(SceneManager::GetActiveScene().name, "Splash");
}
