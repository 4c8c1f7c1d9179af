/*
 * Runs the house-ad card against a feed and a picture served over loopback, and checks which game
 * it shows, when it stays hidden and what it logs. A test serves a feed, starts the card, runs the
 * bounce, then reads the card, the stored rotation position, the server's hit counts or the
 * addresses given to the opener. The feed address must be set before the card starts. A fetched
 * feed outlives its card in StaticData::JsonData, so a test that loops over feeds clears it and
 * switches the old card's screen off between cases.
 */
#include <nlohmann/json.hpp>

#include "ads/houseAds/AdsDownloader.h"
#include "platform/engine/UI.h"
#include "platform/services/PictureDecoder.h"
#include "scenes/HouseAdPanel.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "state/StaticData.h"
#include "support/EngineFixture.h"
#include "support/TestPictures.h"
#include "unit/ads_loopback_server.h"

using houseAds::AdsDownloader;

namespace {

// The house-ad card on a screen of its own, a feed on a loopback server and the store pages
// the install button asked to open.
class HouseAdsTest : public EngineFixture {
protected:
    // The kept feed, consent, identifier and opener are static state that an earlier test in the
    // same process may have changed, so each is set here. The opener only records the address and
    // reports success, so no page opens.
    void SetUp() override {
        EngineFixture::SetUp();
        StaticData::JsonData.reset();
        Settings::isCCPA_GDPR(true);
        Application::identifier("org.popstack.game");
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        server.Serve("/pic.png", 200, MakePng(8, 6));
    }
    // The web client shuts down while the server still answers, since members are destroyed after
    // TearDown. The opener captures this fixture and must be taken out before the fixture goes.
    void TearDown() override {
        EngineFixture::TearDown();
        WebClient::Shutdown();
        StaticData::JsonData.reset();
        Application::SetUrlOpener(nullptr);
        Application::identifier("org.popstack.game");
    }

    // A feed of games named `names`; each links its store page and the shared picture.
    std::string Feed(const std::vector<std::string>& names) {
        nlohmann::json games = nlohmann::json::array();
        for (const std::string& n : names)
            games.push_back({{"gameName", n},
                             {"gameURL", "https://store.example/" + n},
                             {"gameImageURL", server.Url("/pic.png")}});
        return nlohmann::json{{"title", "More games"}, {"id", "feed-1"}, {"games", games}}.dump();
    }
    // Call it before Start. Serving again replaces the answer, but a new card asks for it only
    // once the kept feed has been cleared.
    void ServeFeed(const std::string& body, int status = 200) {
        server.Serve("/feed", status, body);
        GameConfig::Get().houseAdsFeedUrl = server.Url("/feed");
    }
    // The card, started (the feed and the picture are fetched in its first frames).
    AdsDownloader* Start(const std::function<void(AdsDownloader&)>& author = {}) {
        // The author callback runs inside Build, before the first of the three frames, so a field
        // it changes, such as maxSize, already holds when the card starts. A second Start leaves
        // the earlier card in the world and points ads at the new one.
        ads = Build([&] {
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            AdsDownloader* a = Scenes::AuthorHouseAd(canvas);
            if (author) author(*a);
            return a;
        });
        Frames(3);
        return ads;
    }
    GameObject* Card() { return ads->houseAd; }
    std::string ShownName() {
        return Card()->transform().Find("Name")->gameObject()->GetComponent<Text>()->text();
    }
    // Runs the bounce to its end.
    void Bounce() { Frames(40); }
    int Count() { return PlayerData::GetInt("houseAdCount", 0); }

    AdsLoopbackServer server;
    AdsDownloader* ads = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

// The position wraps round the list and the one after the shown game is stored, not wrapped. With
// three games, 7 gives 7 mod 3 = 1, Beta, and stores 2; -7 gives 2, Gamma, and stores 3. From 1
// the game's own entry is passed over, so index 2 is shown and 3 stored. A list holding only this
// game still shows it, because the skip happens once.
TEST_F(HouseAdsTest, TheRotationPicksTheStoredPositionAndSkipsThisGameOnce) {
    struct Case {
        int stored;
        std::vector<std::string> games;
        std::string shown;
        int after;
    };
    const Case cases[] = {
        {7, {"Alpha", "Beta", "Gamma"}, "Beta", 2},
        {0, {"Alpha", "Beta", "Gamma"}, "Alpha", 1},
        // This game itself is passed over once before the picture is fetched.
        {1, {"Alpha", "PopStack", "Gamma"}, "Gamma", 3},
        {0, {"PopStack"}, "PopStack", 1},
        // A stored position below zero still lands on a game.
        {-1, {"Alpha", "Beta", "Gamma"}, "Gamma", 3},
        {-7, {"Alpha", "Beta", "Gamma"}, "Gamma", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " from " + std::to_string(c.stored));
        // Without this the card would go on using the first case's feed, whatever the server now
        // answers.
        StaticData::JsonData.reset();
        PlayerData::SetInt("houseAdCount", c.stored);
        ServeFeed(Feed(c.games));
        Start();
        Bounce();
        EXPECT_TRUE(Card()->activeSelf());
        EXPECT_EQ(ShownName(), c.shown);
        EXPECT_EQ(ads->currentURL, "https://store.example/" + c.shown);
        EXPECT_EQ(Count(), c.after);
        Card()->transform().parent()->parent()->gameObject()->SetActive(false);
    }
}

TEST_F(HouseAdsTest, TheCardBouncesInOneStepAFrameAndSettlesAtItsSize) {
    ServeFeed(Feed({"Alpha", "Beta"}));
    Start([](AdsDownloader& a) { a.maxSize = 0.8f; });
    ASSERT_TRUE(ads->isHouseAdready);
    std::vector<float> scales;
    // Only changes of scale are kept, so frames in which the card stands still don't shift the
    // indexes. Values rise by 0.1, giving 1.5 at index 14, then fall by 0.1 to 0.9 at index 20,
    // one step above the maxSize of 0.8 it settles at. The 30-frame bound ends the loop if the
    // bounce stalls.
    for (int i = 0; i < 30 && scales.size() < 21; ++i) {
        float x = Card()->transform().localScale().x;
        if (scales.empty() || x != scales.back()) scales.push_back(x);
        Frames(1);
    }
    ASSERT_GE(scales.size(), 21u);
    EXPECT_NEAR(scales[14], 1.5f, 1e-4f);  // 15 steps up from 0.1
    EXPECT_NEAR(scales[20], 0.9f, 1e-4f);  // 6 steps down
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Card()->transform().localScale().x, 0.8f);
    EXPECT_NE(Card()->GetComponent<Image>()->sprite(), nullptr);
    EXPECT_TRUE(log.Contains("showing Texture"));

    Card()->transform().Find("InstallArea/Install")->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/Alpha"});
}

TEST_F(HouseAdsTest, WithoutAutoShowTheCardWaitsForShowHouseAd) {
    ServeFeed(Feed({"Alpha"}));
    Start([](AdsDownloader& a) { a.autoShowAdWhenRedy = false; });
    Bounce();
    EXPECT_TRUE(ads->isHouseAdready);
    EXPECT_FALSE(Card()->activeSelf());
    // Getting ready leaves the rotation where it is; the position moves on when the card is shown.
    EXPECT_EQ(Count(), 0);
    ads->ShowHouseAd();
    Bounce();
    EXPECT_TRUE(Card()->activeSelf());
    EXPECT_EQ(Count(), 1);
}

TEST_F(HouseAdsTest, HidingWhileShownBringsTheNextGameAndClosingBringsNone) {
    ServeFeed(Feed({"Alpha", "Beta"}));
    Start();
    Bounce();
    ASSERT_EQ(ShownName(), "Alpha");
    // Hiding a shown card starts the next round by itself, from the position stored when Alpha
    // appeared. The Close button below hides the card too, but no further game follows.
    ads->HideHouseAd();
    EXPECT_FALSE(Card()->activeSelf());
    Frames(2);
    Bounce();
    EXPECT_TRUE(Card()->activeSelf());
    EXPECT_EQ(ShownName(), "Beta");
    EXPECT_EQ(server.Hits("/feed"), 1);  // the feed is kept for the process

    EXPECT_TRUE(ads->backdrop->activeSelf());  // the hub is dimmed behind the card
    Card()->transform().Find("Close")->gameObject()->GetComponent<Button>()->Click();
    Frames(5);
    Bounce();
    EXPECT_FALSE(Card()->activeSelf());
    EXPECT_FALSE(ads->backdrop->activeSelf());
}

TEST_F(HouseAdsTest, TheInstallButtonOpensOnlyWebAddresses) {
    ServeFeed(Feed({"Alpha"}));
    Start();
    // Besides other schemes, the list has a bare path, an address without a scheme, web addresses
    // holding a newline or a control character, and an empty one. Each must give one log line,
    // hence the count against the array's size.
    const std::string refused[] = {
        "file:///etc/passwd",         "javascript:alert(1)",
        "data:text/html,<b>hi</b>",   "/usr/bin/env",
        "store.example/app",          "https://store.example/a\nb",
        "https://store.example/\x01", "",
    };
    for (const std::string& url : refused) ads->OnInstallButtonClick(url);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count("Refused to open"), static_cast<int>(std::size(refused)));
    ads->OnInstallButtonClick("http://store.example/app?id=7");
    EXPECT_EQ(opened, std::vector<std::string>{"http://store.example/app?id=7"});
}

TEST_F(HouseAdsTest, FeedsThatAreBrokenShowNothingAndSayWhy) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        const char* logged;
    };
    // About two million spaces inside an empty list: still valid JSON, so it differs from the
    // empty-list case by its size.
    const std::string huge = "{\"games\": [" + std::string(2u << 20, ' ') + "]}";
    const Case cases[] = {
        {"empty", 200, "", "House-ads feed"},
        {"not JSON", 200, "<html>Oops</html>", "House-ads feed"},
        // A whole feed with more after it says so, not that it ends too early.
        {"bytes after the feed", 200, Feed({"Alpha"}) + "\n{\"more\": 1}",
         "more text after the end of the document"},
        {"an array", 200, "[1, 2, 3]", "not a JSON object"},
        {"huge", 200, huge, "House-ads feed"},
        {"a server error", 500, Feed({"Alpha"}), "House-ads feed"},
        {"no games key", 200, R"({"title": "t", "id": "i"})", "lists no games"},
        {"an empty games list", 200, R"({"games": []})", "lists no games"},
        {"games not a list", 200, R"({"games": "Alpha"})", "lists no games"},
        {"values not strings", 200,
         R"({"games": [{"gameName": 5, "gameURL": [1], "gameImageURL": {"a": 1}}]})",
         "House-ad picture"},
        {"games not objects", 200, R"({"games": [1, null, "x"]})", "House-ad picture"},
    };
    // The server-error case carries a good body, so the status alone must refuse it. The last two
    // cases pass the feed checks, as their lists have entries, and fail at the picture instead. A
    // capture per case keeps the count of 1 apart from the same words logged by earlier cases, and
    // the index must stay 0 because nothing was shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticData::JsonData.reset();
        LogCapture caseLog;
        ServeFeed(c.body, c.status);
        Start();
        Bounce();
        EXPECT_FALSE(ads->isHouseAdready);
        EXPECT_FALSE(Card()->activeSelf());
        EXPECT_EQ(caseLog.Count(c.logged), 1) << "log holds no line with \"" << c.logged << "\"";
        EXPECT_EQ(ads->currentAdIndex(), 0);
        Card()->transform().parent()->parent()->gameObject()->SetActive(false);
    }
}

TEST_F(HouseAdsTest, PicturesThatFailAreRefusedAndTheGameGoesOn) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // The feed is good in every case, so the picture alone keeps the card hidden. The two
    // oversized ones go past their limits by a single pixel and a single byte.
    const Case cases[] = {
        {"missing", 404, "not found"},
        {"not a picture", 200, "GIF? no, text"},
        {"wider than 4096", 200, MakePng(kMaxPictureSide + 1, 2)},
        {"a body over 8 MiB", 200, std::string(AdsDownloader::kPictureMaxBytes + 1, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticData::JsonData.reset();
        LogCapture caseLog;
        server.Serve("/pic.png", c.status, c.body);
        ServeFeed(Feed({"Alpha"}));
        Start();
        Bounce();
        EXPECT_FALSE(ads->isHouseAdready);
        EXPECT_FALSE(Card()->activeSelf());
        EXPECT_GE(caseLog.Lines().size(), 1u);
        Card()->transform().parent()->parent()->gameObject()->SetActive(false);
    }
    Frames(2);  // the game carries on
}

TEST_F(HouseAdsTest, ASlowPictureKeepsTheCardHiddenUntilItArrives) {
    // Frames have to pass while the picture request is still open, so lockstep is off.
    WebClient::lockstep(false);
    server.Serve("/slow.png", 200, MakePng(4, 4));
    nlohmann::json feed = {{"games",
                            {{{"gameName", "Alpha"},
                              {"gameURL", "https://store.example/Alpha"},
                              {"gameImageURL", server.Url("/slow.png")}}}}};
    ServeFeed(feed.dump());
    Start();
    // The server counts the hit and begins its hold under one lock, so once this returns, the
    // later Release can't be missed. The hidden check has to come within the server's 1.5 s hold.
    ASSERT_TRUE(server.WaitForHits("/slow.png", 1, [this] { Frames(1); }));
    Frames(30);
    EXPECT_FALSE(Card()->activeSelf());
    server.Release();
    for (int i = 0; i < 300 && !ads->isHouseAdready; ++i) {
        WebClient::DrainForTests(20);
        Frames(1);
    }
    Bounce();
    EXPECT_TRUE(Card()->activeSelf());
}

TEST_F(HouseAdsTest, NoFeedAddressMeansNoHouseAdAndNoError) {
    Start();
    Bounce();
    EXPECT_FALSE(Card()->activeSelf());
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(server.Hits("/feed"), 0);
}

TEST_F(HouseAdsTest, TheAlternativeFeedServesIdentifiersWithTheWordInAnyCase) {
    server.Serve("/alt", 200, Feed({"Omega"}));
    ServeFeed(Feed({"Alpha"}));
    GameConfig::Get().houseAdsFeedUrlAlt = server.Url("/alt");
    // Both feeds are served, so the shown name and the untouched /feed prove that the identifier
    // chose the address.
    Application::identifier("com.QUORVEL.pop");
    Start();
    Bounce();
    EXPECT_EQ(ShownName(), "Omega");
    EXPECT_EQ(server.Hits("/feed"), 0);
}

// The hub sends a player without consent on to the consent screen: that visit asks for
// nothing, and the hub after consent asks for the feed once for the whole run.
TEST_F(HouseAdsTest, TheFeedIsAskedOnlyAfterConsentAndOnce) {
    ServeFeed(Feed({"Bubbles"}));
    Settings::isCCPA_GDPR(false);
    Start();
    Frames(60);
    EXPECT_EQ(server.Hits("/feed"), 0);
    EXPECT_EQ(server.Hits("/pic.png"), 0);
    EXPECT_FALSE(Card()->activeSelf());
    // Hiding normally brings the next game, so this checks that it starts no fetch without consent
    // either.
    ads->HideHouseAd();
    Frames(10);
    EXPECT_EQ(server.Hits("/feed"), 0);

    Settings::isCCPA_GDPR(true);
    // Clears the world as a change of screen would, while the kept feed stays. Each new card
    // fetches its picture again, which is why /feed ends at 1 hit and /pic.png at 2.
    Engine::Reset();
    Start();
    Bounce();
    EXPECT_EQ(server.Hits("/feed"), 1);
    EXPECT_TRUE(Card()->activeSelf());
    Engine::Reset();
    Start();
    Bounce();
    EXPECT_EQ(server.Hits("/feed"), 1);
    EXPECT_EQ(server.Hits("/pic.png"), 2);
}

// A picture address from the feed reaches the log cut short and quoted, however long it is.
TEST_F(HouseAdsTest, AHugePictureAddressIsLoggedShort) {
    // The newline and the text after it would look like a separate log line if the address were
    // written out as it came.
    const std::string url = server.Url("/pic.png?" + std::string(400000, 'a') + "\n[error] x");
    nlohmann::json feed = {{"games", {{{"gameName", "Alpha"}, {"gameImageURL", url}}}}};
    ServeFeed(feed.dump());
    Start();
    Bounce();
    EXPECT_FALSE(ads->isHouseAdready);
    EXPECT_TRUE(log.Contains("House-ad picture \"http://127.0.0.1:"));
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.text.size(), 1000u);
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
}
