#include "platform/engine/NumberFormat.h"
#include "platform/engine/Singleton.h"
#include "support/EngineFixture.h"

TEST(NumberFormatTest, CoinFormatGroupsThousandsWithTwoDigitsAtLeast) {
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "00"},          {7, "07"},       {42, "42"},     {999, "999"},
                 {1000, "1,000"},    {12345, "12,345"}, {1234567, "1,234,567"},
                 {-5, "-05"},        {-1234, "-1,234"}, {2147483647, "2,147,483,647"}};
    for (auto& c : cases) EXPECT_EQ(FormatCoins(c.value), c.text) << c.value;
    EXPECT_EQ(TwoDigits(5), "05");
    EXPECT_EQ(TwoDigits(59), "59");
}

namespace {
class SceneOne : public Singleton<SceneOne> {};
class Kept : public CoustomAdsScriptsByKZ::Singlton<Kept> {};
}  // namespace

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, SceneSingletonFindsTheFirstAndRefindsAfterDestruction) {
    EXPECT_EQ(SceneOne::Instance(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<SceneOne>();
    auto* b = GameObject::Create("b")->AddComponent<SceneOne>();
    EXPECT_EQ(SceneOne::Instance(), a);
    Destroy(a->gameObject());
    World::Get().FlushDestroyed();
    EXPECT_EQ(SceneOne::Instance(), b);
    EXPECT_FALSE(b->gameObject()->persistent());
}

TEST_F(SingletonTest, KeepingSingletonDestroysLaterCopiesAndKeepsTheFirst) {
    SceneManager::Register("S", [] { GameObject::Create("Ads")->AddComponent<Kept>(); });
    SceneManager::LoadNow("S");
    Kept* first = Kept::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Kept::Instance(), first);  // second access marks it to survive
    EXPECT_TRUE(first->gameObject()->persistent());
    SceneManager::LoadScene("S");
    Frames(1);  // the new scene brings a copy
    EXPECT_EQ(Kept::Instance(), first);
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Kept>().size(), 1u);
}
