// Screens that show a banner keep its strip from their first frame: when the banner arrives
// a second later nothing on the screen moves.
#include <map>
#include <string>

#include "ads_fixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "scenes/Common.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"
#include "support/SceneQueries.h"

namespace {

class BannerStripTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        GameConfig::Get().adSettingsUrl = FileAddress(GameConfig::DataDir() + "/ad_settings.json");
        RegisterAllScenes();
        Settings::isCCPA_GDPR(true);
    }

    // Every rectangle under the game's canvases, by its path; those under a scale effect (a
    // pulsing button) are left out, as they move by themselves.
    static std::map<std::string, Rect> Layout() {
        std::map<std::string, Rect> out;
        std::function<void(Transform*, const std::string&)> walk = [&](Transform* t,
                                                                       const std::string& at) {
            if (!t->gameObject()->activeInHierarchy()) return;
            if (t->localScale() != glm::vec3(1)) return;
            out[at] = t->canvasRect();
            int i = 0;
            for (Transform* c : t->children())
                walk(c, at + "/" + c->gameObject()->name() + "#" + std::to_string(i++));
        };
        for (Transform* root : World::Get().roots())
            if (root->gameObject()->GetComponent<Canvas>()) walk(root, root->gameObject()->name());
        return out;
    }
};

TEST_F(BannerStripTest, NothingMovesWhenTheBannerArrives) {
    // The hub first: the ad manager comes with it and reads its settings.
    SceneManager::LoadNow("MainMenu");
    auto* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ads->fd && ads->fd->Frequency() != 0; }));
    for (const char* scene :
         {"MainMenu", "Game", "LevelSelection", "Spin", "DailyReward", "RewardedVideo"}) {
        SCOPED_TRACE(scene);
        // The banner of the screen before is gone: this screen's own comes later.
        ads->DestroyBanner();
        SceneManager::LoadNow(scene);
        Frames(1);
        ASSERT_EQ(SceneManager::GetActiveScene().name, scene);
        ASSERT_FALSE(AdOverlay::banner().visible);
        const std::map<std::string, Rect> first = Layout();
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(FramesUntil([] { return AdOverlay::banner().visible; }, 300));
        EXPECT_TRUE(AdOverlay::banner().top);
        int compared = 0;
        for (const auto& [path, now] : Layout()) {
            auto was = first.find(path);
            if (was == first.end()) continue;
            ++compared;
            const Rect& r = was->second;
            EXPECT_TRUE(r.x == now.x && r.y == now.y && r.width == now.width &&
                        r.height == now.height)
                << path << " moved from " << r.x << "," << r.y << " " << r.width << "x" << r.height
                << " to " << now.x << "," << now.y << " " << now.width << "x" << now.height;
        }
        EXPECT_GT(compared, 5);
        // And the strip is where the banner is: the canvases lay out below it.
        for (const auto& [path, r] : Layout()) {
            if (path.find('/') == std::string::npos) {
                EXPECT_LE(r.y + r.height, 960.0f - AdOverlay::kBannerStrip) << path;
            }
        }
    }
}

}  // namespace
