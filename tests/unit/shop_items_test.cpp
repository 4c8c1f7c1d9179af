#include <string>

#include "effects/ScaleBtnEffect.h"
#include "platform/engine/UI.h"
#include "rewards/Avialability.h"
#include "rewards/LvlSelectionUIItem.h"
#include "state/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

// A toy entry as the toy list authors it: a button whose children are the picture, the price
// tag (coin, price label) and the "new" marker. The tag starts hidden.
struct Entry {
    GameObject* object = nullptr;
    LvlSelectionUIItem* item = nullptr;
    GameObject* tag = nullptr;
    Text* price = nullptr;
    GameObject* marker = nullptr;
};

Entry MakeEntry(const std::string& id, int price, bool purchasable) {
    Entry e;
    Build([&] {
        e.object = GameObject::Create(id);
        e.object->AddComponent<Button>();
        GameObject::Create("Icon", e.object);
        e.tag = GameObject::Create("PriceTag", e.object);
        GameObject::Create("Coin", e.tag);
        e.price = GameObject::Create("Price", e.tag)->AddComponent<Text>();
        e.price->text("?");
        e.tag->SetActive(false);
        e.marker = GameObject::Create("New", e.object);
        e.item = e.object->AddComponent<LvlSelectionUIItem>();
        e.item->PurchaseId = id;
        e.item->Price = price;
        e.item->isPurchaseable = purchasable;
    });
    return e;
}

}  // namespace

class ToyEntryTest : public EngineFixture {};

TEST_F(ToyEntryTest, TagShowsThePriceOfAToyForSaleAndNothingOtherwise) {
    struct Case {
        const char* what;
        int price;
        bool purchasable;
        int ownedFlag;  // < 0: never stored
        bool tagShown;
        const char* label;
        bool stillPurchasable;
    } cases[] = {
        {"for sale, thousands grouped", 1500, true, -1, true, "1,500", true},
        {"for sale, two digits", 50, true, -1, true, "50", true},
        {"for sale, one digit padded", 7, true, -1, true, "07", true},
        {"flag stored as 0", 300, true, 0, true, "300", true},
        {"owned", 1500, true, 1, false, "?", false},
        {"any nonzero flag owns", 800, true, 2, false, "?", false},
        {"free", 0, false, -1, false, "?", false},
        {"free with a stale price", 500, false, -1, false, "?", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "Toy" + std::to_string(n++);
        if (c.ownedFlag >= 0) PlayerData::SetInt(id, c.ownedFlag);
        Entry e = MakeEntry(id, c.price, c.purchasable);
        EXPECT_EQ(e.tag->activeSelf(), c.tagShown);
        EXPECT_EQ(e.price->text(), c.label);
        EXPECT_EQ(e.item->isPurchaseable, c.stillPurchasable);
        EXPECT_EQ(PlayerData::GetInt(id, -1), c.ownedFlag);  // read, never written
    }
}

TEST_F(ToyEntryTest, MarkerStaysUntilTheToyHasBeenPlayed) {
    struct Case {
        const char* what;
        int plays;  // < 0: never stored
        bool markerShown;
    } cases[] = {{"never played", -1, true},
                 {"count 0", 0, true},
                 {"played once", 1, false},
                 {"played often", 12, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "Toy" + std::to_string(n++);
        if (c.plays >= 0) PlayerData::SetInt("iSPlayed" + id, c.plays);
        Entry e = MakeEntry(id, 0, false);
        EXPECT_EQ(e.marker->activeSelf(), c.markerShown);
    }
}

TEST_F(ToyEntryTest, EachShowingRechecksAndAddsAQuietClickListener) {
    Entry e = MakeEntry("Piano", 800, true);
    auto* button = e.object->GetComponent<Button>();
    EXPECT_EQ(button->onClick.count(), 1u);
    EXPECT_TRUE(e.tag->activeSelf());

    // Bought and played while the entry was hidden.
    e.object->SetActive(false);
    PlayerData::SetInt("Piano", 1);
    PlayerData::SetInt("iSPlayedPiano", 1);
    e.object->SetActive(true);
    EXPECT_FALSE(e.tag->activeSelf());
    EXPECT_FALSE(e.marker->activeSelf());
    EXPECT_FALSE(e.item->isPurchaseable);
    EXPECT_EQ(button->onClick.count(), 2u);

    const int coins = PlayerData::Coins();
    button->Click();  // the entry's own listener changes nothing
    EXPECT_EQ(PlayerData::Coins(), coins);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ToyEntryTest, AnEntryWithoutTagOrMarkerChildrenIsLeftAlone) {
    LvlSelectionUIItem* item = nullptr;
    PlayerData::SetInt("iSPlayedBare", 3);
    Build([&] {
        auto* o = GameObject::Create("Bare");
        item = o->AddComponent<LvlSelectionUIItem>();
        item->PurchaseId = "Bare";
        item->Price = 100;
        item->isPurchaseable = true;
    });
    Frames(1);
    EXPECT_TRUE(item->isPurchaseable);
    EXPECT_EQ(log.Errors(), 0);
}

class CountBadgeTest : public EngineFixture {};

TEST_F(CountBadgeTest, ShowsAPositiveCounterAndPulsesItsButton) {
    struct Case {
        const char* what;
        int counter;  // < 0 with `stored` false: never stored
        bool stored;
        bool shown;
        const char* text;
    } cases[] = {
        {"three waiting", 3, true, true, "3"},  {"many", 120, true, true, "120"},
        {"zero", 0, true, false, "-"},          {"negative", -2, true, false, "-"},
        {"never stored", 0, false, false, "-"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = "Counter" + std::to_string(n++);
        if (c.stored) PlayerData::SetInt(key, c.counter);
        GameObject *badge = nullptr, *dot = nullptr, *button = nullptr;
        Text* label = nullptr;
        Build([&] {
            button = GameObject::Create("Button");
            badge = GameObject::Create("Badge", button);
            label = GameObject::Create("Count", badge)->AddComponent<Text>();
            label->text("-");
            dot = GameObject::Create("Dot", button);
            // Authored the other way round, so that the badge has to change them.
            badge->SetActive(!c.shown);
            dot->SetActive(!c.shown);
            auto* a = button->AddComponent<Avialability>();
            a->OffItemOnUnavilable = {badge, dot};
            a->text = label;
            a->WhereToAdComponent = button;
            a->Key = key;
        });
        Frames(1);
        EXPECT_EQ(badge->activeSelf(), c.shown);
        EXPECT_EQ(dot->activeSelf(), c.shown);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(button->GetComponent<ScaleBtnEffect>() != nullptr, c.shown);
        // The pulse starts after its delay.
        const float before = button->transform().localScale().x;
        Seconds(0.5f);
        EXPECT_EQ(button->transform().localScale().x > before, c.shown);
        Destroy(button);
        Frames(1);
    }
}
