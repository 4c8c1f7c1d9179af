/*
 * Drives the game with text scripts and then judges what a run leaves behind. Tests join script
 * fragments into one string, pass it to RunScript, and look at the exit status, the stored
 * preferences, the log, the notification list or the screenshots in dataDir. That directory is the
 * shared state: a second RunScript in the same test starts a new run on the data the first one
 * left, which is how persistence is checked. The first run of a test must therefore go through
 * ToMenu, which gets past consent, and later ones through Relaunch. The house-ad tests add a
 * loopback server, whose feed address has to be in the settings before a run starts.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/E2E.h"
#include "support/TestPictures.h"
#include "unit/ads_loopback_server.h"

// The settings panel, the privacy screen, the connectivity notice and the house ads, played
// through the hub.
class SettingsE2ETest : public E2ETest {
protected:
    // Takes the whole log in one read. A log that cannot be opened gives an empty string, so a
    // search in it finds nothing and the calling test fails there instead of throwing.
    std::string Log() {
        std::ifstream f(dataDir + "/popstack.log");
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Asks the game's own command line for the list, so it sees what is stored in dataDir after a
    // run has ended. The status check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value; parse then throws if the output is not JSON.
    nlohmann::json Notifications() {
        RunResult r = Run("--data-dir '" + dataDir + "' notifications list");
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    bool Shot(const std::string& name) {
        std::error_code ec;
        return std::filesystem::file_size(dataDir + "/" + name, ec) > 1000;
    }
    // Launch and, consent given, the hub (a later launch finds consent already given).
    static std::string Relaunch() {
        return "wait 5.1\n"
               "expect scene MainMenu\n";
    }
    // Has to start on the hub, since it clicks a MainMenu handler. The fragment ends with a scene
    // check, so a click that led nowhere fails here and not at some later line about a switch.
    static std::string OpenSettings() {
        return "wait 1\n"
               "click @MainMenu.OpenSettings\n"
               "wait 0.6\n"
               "expect scene SettingsScene\n";
    }
    // Leaves out a scene check on purpose of its callers: the close button leads to MainMenu in
    // most tests here but to CCPAScene once consent is off, so each caller adds the scene it
    // expects if it needs one.
    static std::string Done() {
        return "click @PlayerData_Settings.OnCloseButtonClick\n"
               "wait 0.2\n";
    }
};

TEST_F(SettingsE2ETest, TheHubOpensSettingsAndPrivacyAndEscapeLeadsBackFromEach) {
    // Privacy is opened twice because it has two ways out: Escape on the first visit and the agree
    // button on the second. Both must end on MainMenu.
    RunResult r = RunScript(ToMenu() + "wait 1\nscreenshot hub.png\n" + OpenSettings() +
                            "screenshot settings.png\n"
                            "key escape\n"
                            "wait 0.2\n"
                            "expect scene MainMenu\n"
                            "click @MainMenu.PrivacyPolicyButtonClick\n"
                            "wait 0.5\n"
                            "expect scene PP\n"
                            "expect text Canvas/Panel/Viewport/Content/Paragraph0 PopStack "
                            "Privacy Policy\n"
                            "screenshot privacy.png\n"
                            // Drag the text up by most of the viewport: the policy reads on.
                            "press 250 700\n"
                            "slide 250 450\n"
                            "slide 250 200\n"
                            "release\n"
                            "screenshot privacy_scrolled.png\n"
                            "key escape\n"
                            "wait 0.2\n"
                            "expect scene MainMenu\n"
                            "click @MainMenu.PrivacyPolicyButtonClick\n"
                            "wait 0.3\n"
                            "click @PrivacyPolicy.OnAgreeButtonClick\n"
                            "wait 0.2\n"
                            "expect scene MainMenu\n");
    // A failing expect line makes the run end with a non-zero status, so this one check stands for
    // all the expectations in the script. The output is printed to show which line failed.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const char* shot : {"hub.png", "settings.png", "privacy.png", "privacy_scrolled.png"})
        EXPECT_TRUE(Shot(shot)) << shot;
}

TEST_F(SettingsE2ETest, SwitchesAndSlidersShowTheirStateAndOutliveARestart) {
    // The switches are clicked once from their initial On state, and both child objects of the
    // vibration switch are checked, since On and Off are separate objects and exactly one should
    // be active.
    RunResult r = RunScript(ToMenu() + OpenSettings() +
                            "click Canvas/Panel/Vibration/Switch\n"
                            "expect active Canvas/Panel/Vibration/Switch/Off true\n"
                            "expect active Canvas/Panel/Vibration/Switch/On false\n"
                            "click Canvas/Panel/Notifications/Switch\n"
                            "expect active Canvas/Panel/Notifications/Switch/Off true\n"
                            // Halfway along the music slider, then the sound slider's far left.
                            "click Canvas/Panel/Music/Slider\n"
                            "press Canvas/Panel/Sound/Slider\n"
                            "slide 20 600\n"
                            "release\n"
                            "expect pref soundVolume 0\n"
                            "screenshot settings_changed.png\n" +
                            Done() + "expect scene MainMenu\n");
    // ASSERT, not EXPECT: Pref gives "null" for a key that was not stored, and std::stod throws on
    // that text, so the test must stop here if the run failed.
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // These two flags are stored the other way round from their names: with the switch showing Off
    // the value is 1. The second run confirms it, where switching vibration back on stores 0.
    EXPECT_EQ(Pref("isHapticsOn"), "1");
    EXPECT_EQ(Pref("isNotifications"), "1");
    EXPECT_DOUBLE_EQ(std::stod(Pref("soundVolume")), 0.0);
    // A click without coordinates lands about the middle of the slider, so the volume should be
    // near 0.5. The range leaves room for pixel rounding and for the handle's size.
    const double music = std::stod(Pref("musicVolume"));
    EXPECT_GT(music, 0.4);
    EXPECT_LT(music, 0.6);

    // A new run has nothing but the stored data to go by, so the switch positions here prove that
    // they were saved and read back. Consent shows On because the first run accepted it through
    // ToMenu.
    RunResult again = RunScript(Relaunch() + OpenSettings() +
                                "expect active Canvas/Panel/Vibration/Switch/Off true\n"
                                "expect active Canvas/Panel/Notifications/Switch/Off true\n"
                                "expect active Canvas/Panel/Consent/Switch/On true\n"
                                "expect pref soundVolume 0\n"
                                "click Canvas/Panel/Vibration/Switch\n"
                                "expect active Canvas/Panel/Vibration/Switch/On true\n"
                                "expect pref isHapticsOn 0\n");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
}

TEST_F(SettingsE2ETest, ComfortSwitchesChangeWhatThePlayerSeesAndOutliveARestart) {
    const std::string card = "Canvas/ComfortCard/Card/";
    // Unlike the vibration and notification flags, these three store 1 for On. ColorPop is loaded
    // directly at the end, past the toy list, to see that a comfort choice reaches another scene:
    // with ColourBlind on, the clicked swatch shows its Mark.
    RunResult r = RunScript(
        ToMenu() + OpenSettings() + "click @PlayerData_Settings.OnComfortOpenClick\n" +
        // Opened and looked at, nothing is stored yet.
        "expect active " + card + "ReducedMotion/Switch/Off true\n" + "expect active " + card +
        "ColourBlind/Switch/Off true\n" + "expect active " + card + "LargeText/Switch/Off true\n" +
        "expect pref ReducedMotion (unset)\n"
        "expect pref ColourBlindHelp (unset)\n"
        "expect pref LargeText (unset)\n"
        "click " +
        card + "ReducedMotion/Switch\n" + "click " + card + "ColourBlind/Switch\n" + "click " +
        card + "LargeText/Switch\n" + "expect active " + card + "ReducedMotion/Switch/On true\n" +
        "expect pref ReducedMotion 1\n"
        "expect pref ColourBlindHelp 1\n"
        "expect pref LargeText 1\n"
        "screenshot comfort_card.png\n"
        // Escape closes the card, not the screen.
        "key escape\n"
        "wait 0.2\n"
        "expect scene SettingsScene\n"
        "expect active Canvas/ComfortCard false\n"
        "screenshot settings_large.png\n" +
        Done() + "screenshot hub_large.png\n" + "load ColorPop\n" + "wait 1\n" +
        "click Canvas/Swatches/Swatch_3\n" + "wait 0.3\n" +
        "expect active Canvas/Swatches/Swatch_3/Mark true\n" + "screenshot colour_pop_marks.png\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* shot :
         {"comfort_card.png", "settings_large.png", "hub_large.png", "colour_pop_marks.png"})
        EXPECT_TRUE(Shot(shot)) << shot;

    // Turns just one of the three switches off again and closes the card by its Done button, where
    // the first run used Escape. The swatch mark must be gone afterwards.
    RunResult again = RunScript(
        Relaunch() + OpenSettings() + "click @PlayerData_Settings.OnComfortOpenClick\n" +
        "expect active " + card + "ReducedMotion/Switch/On true\n" + "expect active " + card +
        "ColourBlind/Switch/On true\n" + "expect active " + card + "LargeText/Switch/On true\n" +
        "click " + card + "ColourBlind/Switch\n" + "expect pref ColourBlindHelp 0\n" + "click " +
        card + "Done\n" + "expect active Canvas/ComfortCard false\n" + "load ColorPop\n" +
        "wait 1\n" + "expect active Canvas/Swatches/Swatch_3/Mark false\n");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    // The other two must still be 1, so changing one switch must not rewrite its neighbours.
    EXPECT_EQ(Pref("ReducedMotion"), "1");
    EXPECT_EQ(Pref("LargeText"), "1");
}

// Straight in and out, or one slider touched at once: the other volume stays as stored.
TEST_F(SettingsE2ETest, LeavingOrTouchingOneSliderAtOnceKeepsTheStoredVolumes) {
    // Waits 0.1 after the click where OpenSettings waits 0.6, so what follows happens almost as
    // soon as the screen is up. Lengthening this wait would take away what the test is about.
    const std::string quickly =
        "wait 1\n"
        "click @MainMenu.OpenSettings\n"
        "wait 0.1\n"
        "expect scene SettingsScene\n";
    // Four visits in one run: the first sets the music volume, the second leaves at once by
    // Escape, the third at once by the close button, and the fourth moves the sound slider alone.
    // The last one leaves by Escape, so the sound volume has to be stored without the close
    // button.
    RunResult r = RunScript(ToMenu() + OpenSettings() +
                            "press Canvas/Panel/Music/Slider\n"
                            "slide 300 600\n"
                            "release\n" +
                            Done() + quickly +
                            "key escape\n"
                            "wait 0.2\n"
                            "expect scene MainMenu\n" +
                            quickly + Done() + "expect scene MainMenu\n" + quickly +
                            "press Canvas/Panel/Sound/Slider\n"
                            "slide 20 600\n"
                            "release\n"
                            "screenshot settings_quick.png\n"
                            "key escape\n"
                            "wait 0.2\n"
                            "expect scene MainMenu\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const double music = std::stod(Pref("musicVolume"));
    // The drag ended at x 300, not at the slider's middle, hence a wider range than in the restart
    // test. A music volume overwritten with 0 or 1 by one of the quick visits would fall outside
    // it.
    EXPECT_GT(music, 0.4);
    EXPECT_LT(music, 0.9);
    EXPECT_DOUBLE_EQ(std::stod(Pref("soundVolume")), 0.0);
}

TEST_F(SettingsE2ETest, TurningNotificationsOffCancelsWhatIsPendingAndOnSchedulesNothing) {
    // Notification 9 must be seen pending before the switch is touched, otherwise finding none
    // afterwards would prove nothing. The second click turns the switch on again, and 9 has to
    // stay absent: what was cancelled does not come back.
    RunResult r = RunScript(ToMenu() + ScriptText("spend_all_spins.script") +
                            "ad review\n"
                            "wait 1\n"
                            "expect notification 9 SpinReward_30m\n"
                            "load MainMenu\n"
                            "wait 0.5\n" +
                            OpenSettings() +
                            "click Canvas/Panel/Notifications/Switch\n"
                            "expect notification 9 none\n"
                            "expect notification 0 none\n"
                            "click Canvas/Panel/Notifications/Switch\n"
                            "expect active Canvas/Panel/Notifications/Switch/On true\n"
                            "expect notification 9 none\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Rows may remain in the list as long as they have already been shown; one still waiting fails
    // the test. An empty list passes too.
    for (const auto& n : Notifications()) EXPECT_TRUE(n["shown"].get<bool>()) << n.dump();
}

TEST_F(SettingsE2ETest, ConsentTurnedOffSendsThePlayerBackToTheConsentScreen) {
    // The switch alone does not change the scene: its Off state is still read on the settings
    // screen. The consent screen comes after the close button.
    RunResult r = RunScript(ToMenu() + OpenSettings() +
                            "click Canvas/Panel/Consent/Switch\n"
                            "expect active Canvas/Panel/Consent/Switch/Off true\n" +
                            Done() + "wait 0.2\nexpect scene CCPAScene\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Pref("CCPA"), "0");
}

TEST_F(SettingsE2ETest, TheConnectivityNoticeComesWithNetOffAndGoesWithNetOn) {
    // The 1.2 second waits give the game time to notice the change, so they must stay longer than
    // its reaction. The notice is checked on the hub and again in settings, so it has to survive a
    // change of scene.
    RunResult r = RunScript(ToMenu() +
                            "wait 1.5\n"
                            "expect active Connectivity/Notice false\n"
                            "net off\n"
                            "wait 1.2\n"
                            "expect active Connectivity/Notice true\n"
                            "screenshot offline_hub.png\n" +
                            OpenSettings() +
                            "expect active Connectivity/Notice true\n"
                            "screenshot offline_settings.png\n"
                            "net on\n"
                            "wait 1.2\n"
                            "expect active Connectivity/Notice false\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Shot("offline_hub.png"));
}

// House ads from a feed served over loopback: one card per hub visit, the next game on each
// launch, this game itself passed over.
class HouseAdsE2ETest : public SettingsE2ETest {
protected:
    // The parent's set-up runs first, so the feed address goes on top of whatever settings it
    // prepares. The picture is served here for all tests; each test serves its own feed before its
    // first run.
    void SetUp() override {
        SettingsE2ETest::SetUp();
        server.Serve("/pic.png", 200, MakePng(300, 300, {255, 150, 60, 255}));
        settings["houseAdsFeedUrl"] = server.Url("/feed.json");
    }
    std::string Feed(const std::vector<std::string>& names) {
        nlohmann::json games = nlohmann::json::array();
        // A braced list of pairs whose first items are strings becomes a JSON object, so each push
        // adds one game object to the array. All games share one picture, and their links differ
        // by the slug.
        for (const std::string& n : names)
            games.push_back({{"gameName", n},
                             {"gameURL", "https://store.example/app?name=" + Slug(n)},
                             {"gameImageURL", server.Url("/pic.png")}});
        return nlohmann::json{{"title", "More games"}, {"id", "loopback"}, {"games", games}}.dump();
    }
    // Takes the name by value and edits that copy. "Pancake Tower" becomes "Pancake-Tower", which
    // keeps spaces out of the link; other characters are left as they are.
    static std::string Slug(std::string name) {
        std::replace(name.begin(), name.end(), ' ', '-');
        return name;
    }
    // The wait leaves time to fetch the feed and the picture. The name has to match the card's
    // text as given, spaces included.
    static std::string ShowsCard(const std::string& name) {
        return "wait 1\n"
               "expect active Canvas/HouseAds/HouseAd true\n"
               "expect text Canvas/HouseAds/HouseAd/Name " +
               name + "\n";
    }
    AdsLoopbackServer server;
};

TEST_F(HouseAdsE2ETest, TheCardRotatesAcrossLaunches) {
    // The game's own entry sits in the middle, so the rotation has to step over it between the
    // first launch and the second.
    server.Serve("/feed.json", 200, Feed({"Pancake Tower", "PopStack", "Bubble Drift"}));
    RunResult first = RunScript(ToMenu() + ShowsCard("Pancake Tower") +
                                "screenshot house_ad.png\n"
                                "click Canvas/HouseAds/HouseAd/InstallArea/Install\n"
                                "click Canvas/HouseAds/HouseAd/Close\n"
                                "expect active Canvas/HouseAds/HouseAd false\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The log line is the evidence that Install opened this game's link and not another's.
    EXPECT_NE(Log().find("Opening \"https://store.example/app?name=Pancake-Tower\""),
              std::string::npos)
        << Log();
    EXPECT_EQ(Pref("houseAdCount"), "1");

    // This game is passed over on the way to the next one.
    RunResult second = RunScript(Relaunch() + ShowsCard("Bubble Drift"));
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // The count was 1, which points at PopStack. Passing over it makes 2 and showing Bubble Drift
    // makes 3. On the third launch, 3 modulo 3 games is 0, so Pancake Tower comes round again.
    EXPECT_EQ(Pref("houseAdCount"), "3");

    // Escape closes the card as its close button does.
    RunResult third = RunScript(Relaunch() + ShowsCard("Pancake Tower") +
                                "key escape\n"
                                "wait 0.1\n"
                                "expect active Canvas/HouseAds/HouseAd false\n"
                                "expect active Canvas/HouseAds/Backdrop false\n"
                                "expect scene MainMenu\n");
    EXPECT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_TRUE(Shot("house_ad.png"));
}

TEST_F(HouseAdsE2ETest, ABrokenFeedOrPictureShowsNoCardAndTheHubWorks) {
    // The body for the bad picture is left empty because that case needs a valid feed, which is
    // built in the loop with the server's address.
    const std::pair<std::string, std::string> feeds[] = {
        {"not json", "<html>teapot</html>"},
        {"no games", R"({"title": "t", "id": "i", "games": []})"},
        {"bad picture", ""},
    };
    bool first = true;
    for (const auto& [what, body] : feeds) {
        SCOPED_TRACE(what);
        if (what == "bad picture") {
            // Replaces the good picture that SetUp served under the same path. The feed itself is
            // valid here, so the picture is the one thing that can stop the card.
            server.Serve("/pic.png", 200, "not a picture at all");
            server.Serve("/feed.json", 200, Feed({"Pancake Tower"}));
        } else {
            server.Serve("/feed.json", 200, body);
        }
        // The three cases share one data directory, so consent is given in the first and the later
        // ones start from the splash. Opening settings shows that no hidden card blocks the hub's
        // buttons.
        RunResult r = RunScript((first ? ToMenu() : Relaunch()) +
                                "wait 1\n"
                                "expect active Canvas/HouseAds/HouseAd false\n"
                                "click @MainMenu.OpenSettings\n"
                                "wait 0.2\n"
                                "expect scene SettingsScene\n");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // "null" means the key was not stored: a card that could not be shown must not use up a
        // turn in the rotation.
        EXPECT_EQ(Pref("houseAdCount"), "null");
        EXPECT_NE(Log().find(what == "bad picture" ? "not a picture" : "House-ads feed"),
                  std::string::npos);
        first = false;
    }
}
