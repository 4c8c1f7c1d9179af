/*
 * Covers three engine helpers: number texts, the two singleton bases and the canvas insets. The
 * number tests are plain tables, while the others need a live world because they create objects,
 * load scenes and read laid-out rectangles. The singleton tests depend on destruction being
 * deferred, so they flush or run frames before looking again.
 */
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"

// Padding counts digits and leaves the sign out, so -5 gives "-05". From three digits on there is
// nothing to pad.
TEST(NumberFormatTest, CoinFormatGroupsThousandsWithTwoDigitsAtLeast) {
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "00"},
                 {7, "07"},
                 {42, "42"},
                 {999, "999"},
                 {1000, "1,000"},
                 {12345, "12,345"},
                 {1234567, "1,234,567"},
                 {-5, "-05"},
                 {-1234, "-1,234"},
                 {2147483647, "2,147,483,647"}};
    for (auto& c : cases) EXPECT_EQ(FormatCoins(c.value), c.text) << c.value;
    EXPECT_EQ(TwoDigits(5), "05");
    EXPECT_EQ(TwoDigits(59), "59");
}

TEST(NumberFormatTest, AmountsGroupThousandsWithoutPadding) {
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {100, "100"}, {1000, "1,000"}, {-1234, "-1,234"}};
    for (auto& c : cases) EXPECT_EQ(FormatAmount(c.value), c.text) << c.value;
}

namespace {
class SceneOne : public Singleton<SceneOne> {};
class Kept : public CoustomAdsScriptsByKZ::Singlton<Kept> {};
}  // namespace

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, SceneSingletonFindsTheFirstAndRefindsAfterDestruction) {
    EXPECT_EQ(SceneOne::Instance(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<SceneOne>();
    // A second copy is tolerated here: b stays alive and takes over once a is gone.
    auto* b = GameObject::Create("b")->AddComponent<SceneOne>();
    EXPECT_EQ(SceneOne::Instance(), a);
    Destroy(a->gameObject());
    World::Get().FlushDestroyed();
    EXPECT_EQ(SceneOne::Instance(), b);
    EXPECT_FALSE(b->gameObject()->persistent());
}

TEST_F(SingletonTest, KeepingSingletonDestroysLaterCopiesAndKeepsTheFirst) {
    // Every load of S creates another Ads object, so loading it twice produces the competing copy.
    SceneManager::Register("S", [] { GameObject::Create("Ads")->AddComponent<Kept>(); });
    SceneManager::LoadNow("S");
    Kept* first = Kept::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Kept::Instance(), first);  // second access marks it to survive
    EXPECT_TRUE(first->gameObject()->persistent());
    SceneManager::LoadScene("S");
    Frames(1);  // the new scene brings a copy
    EXPECT_EQ(Kept::Instance(), first);
    // The extra copy is destroyed with a delay, so the count is taken a frame later.
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Kept>().size(), 1u);
}

TEST_F(SingletonTest, ABannerStripMovesTheCanvasContentBesideIt) {
    // The canvas is 960 units high. Top sits 50 below its upper edge, 960 - 50 = 910, and an inset
    // of 64 lowers it to 846. Bottom rises from 50 to 114.
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* top = GameObject::Create("Top", canvas);
    top->transform().SetRect({0.5f, 1.0f}, {0, -50}, {100, 100});
    auto* bottom = GameObject::Create("Bottom", canvas);
    bottom->transform().SetRect({0.5f, 0.0f}, {0, 50}, {100, 100});
    struct Case {
        float insetTop, insetBottom, topCentre, bottomCentre;
    } cases[] = {{0, 0, 910, 50}, {64, 0, 846, 50}, {0, 64, 910, 114}};
    for (auto& c : cases) {
        Canvas::ScreenInsets(c.insetTop, c.insetBottom);
        EXPECT_NEAR(top->transform().canvasRect().center().y, c.topCentre, 1e-3);
        EXPECT_NEAR(bottom->transform().canvasRect().center().y, c.bottomCentre, 1e-3);
    }
    // The insets are set through the class, not this canvas, so they are put back to zero.
    Canvas::ScreenInsets(0, 0);
}
