/*
 * Drives the connectivity notice against a loopback HTTP server and checks when it appears and
 * goes away. The tests change one input of the probe at a time (the server's reply, the network
 * switch, consent or the configured address), let simulated time run past the next one-second
 * probe, and then read the notice's active state. The fixture starts with a serving address and
 * consent given, so a fresh panel counts as online after its first probe.
 */
#include "menus/NetworkPanel.h"
#include "platform/engine/UI.h"
#include "scenes/Common.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"
#include "unit/ads_loopback_server.h"

namespace {

// The connectivity notice as the launch scene authors it, probing a loopback server.
class NetworkPanelTest : public EngineFixture {
protected:
    void SetUp() override {
        // The address and consent are in place before the panel is built, so the first probe, a
        // second later, already finds both.
        EngineFixture::SetUp();
        server.Serve("/ping", 200, "ok");
        GameConfig::Get().connectivityProbeUrl = server.Url("/ping");
        Settings::isCCPA_GDPR(true);
        panel = Build([] { return Common::AuthorConnectivity(); })->GetComponent<NetworkPanel>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        WebClient::Shutdown();
    }
    bool NoticeShown() { return FindPath("Connectivity/Notice")->activeSelf(); }

    AdsLoopbackServer server;
    NetworkPanel* panel = nullptr;
};

}  // namespace

TEST_F(NetworkPanelTest, ProbesOnceASecondAndShowsTheNoticeOnlyWhileProbesFail) {
    EXPECT_FALSE(panel->isInternetWorking());  // nothing known before the first probe
    // Covers the probes at 1, 2 and 3 seconds; the extra 0.05 keeps the third one off the edge of
    // the window.
    Seconds(3.05f);
    EXPECT_EQ(server.Hits("/ping"), 3);
    EXPECT_TRUE(panel->isInternetWorking());
    EXPECT_FALSE(NoticeShown());

    server.Serve("/ping", 503, "down");
    // Longer than one probe interval, so at least one probe meets the new reply wherever in the
    // interval the change fell.
    Seconds(1.1f);
    EXPECT_FALSE(panel->isInternetWorking());
    EXPECT_TRUE(NoticeShown());
    Seconds(2.2f);
    EXPECT_TRUE(NoticeShown());  // still down

    server.Serve("/ping", 200, "ok");
    Seconds(1.1f);
    EXPECT_TRUE(panel->isInternetWorking());
    EXPECT_FALSE(NoticeShown());  // hidden as soon as a probe succeeds
}

TEST_F(NetworkPanelTest, TheNetworkSwitchAndBadAddressesCountAsNoConnection) {
    Seconds(1.05f);
    ASSERT_FALSE(NoticeShown());
    WebClient::networkOn(false);
    Seconds(1.1f);
    EXPECT_TRUE(NoticeShown());
    WebClient::networkOn(true);
    Seconds(1.1f);
    EXPECT_FALSE(NoticeShown());

    // Must outlive the loop, because the second address points at its port for as long as that
    // case runs.
    RefusingLoopbackPort refusing;
    const std::string urls[] = {"not an address",
                                "http://127.0.0.1:" + std::to_string(refusing.port()) + "/"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        GameConfig::Get().connectivityProbeUrl = url;
        Seconds(1.1f);
        EXPECT_TRUE(NoticeShown());
        // Going back to the good address hides the notice again, so the next bad address has to
        // raise it by itself.
        GameConfig::Get().connectivityProbeUrl = server.Url("/ping");
        Seconds(1.1f);
        EXPECT_FALSE(NoticeShown());
    }
}

TEST_F(NetworkPanelTest, TheNoticeStaysOverEveryScreenAndLetsPressesThrough) {
    SceneManager::Register("Next", [] { GameObject::Create("Screen"); });
    WebClient::networkOn(false);
    Seconds(1.05f);
    // The notice was built in the earlier scene, so finding it active after this load shows that
    // it outlives a scene change.
    SceneManager::LoadNow("Next");
    Frames(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_GT(FindPath("Connectivity")->GetComponent<Canvas>()->sortingOrder(), 0);
    // Passing true includes inactive children. One graphic that took raycasts would be enough to
    // swallow presses meant for the screen below.
    for (Graphic* g : FindPath("Connectivity/Notice")->GetComponentsInChildren<Graphic>(true))
        EXPECT_FALSE(g->raycastTarget()) << g->name();
}

// Off is not offline: without consent or without an address nothing is asked and the notice
// says nothing; a big page is asked for its headers only and counts as online.
TEST_F(NetworkPanelTest, NoConsentOrNoAddressMeansNoProbeAndNoNotice) {
    // 2 << 20 is 2,097,152 bytes, a body big enough that reading it would leave the "too large"
    // log line checked for at the end.
    server.Serve("/big", 200, std::string(2u << 20, 'x'));
    const struct {
        const char* what;
        bool consent;
        std::string url;
        bool asks;
    } cases[] = {
        {"before consent", false, server.Url("/ping"), false},
        {"no probe address", true, "", false},
        {"a page over the body caps", true, server.Url("/big"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a notice already showing, the later check that it is hidden would pass even if
        // the panel did nothing.
        WebClient::networkOn(false);  // the notice up from an earlier failure
        GameConfig::Get().connectivityProbeUrl = server.Url("/ping");
        Seconds(1.1f);
        ASSERT_TRUE(NoticeShown());
        WebClient::networkOn(true);
        Settings::isCCPA_GDPR(c.consent);
        GameConfig::Get().connectivityProbeUrl = c.url;
        // Both paths are summed because a case may probe either one; only growth from here on
        // counts as asking.
        const int before = server.Hits("/ping") + server.Hits("/big");
        Seconds(3.05f);
        EXPECT_EQ(server.Hits("/ping") + server.Hits("/big") > before, c.asks);
        EXPECT_FALSE(NoticeShown());
        // The next case first needs a failing probe to raise the notice, and no probe is sent
        // without consent.
        Settings::isCCPA_GDPR(true);
    }
    EXPECT_FALSE(log.Contains("too large"));
}
