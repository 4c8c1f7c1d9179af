#include <climits>

#include "runner/Ground.h"
#include "runner/GroundManager.h"
#include "runner/GroundPatch.h"
#include "runner/Item.h"
#include "unit/runner_fixture.h"

using PanCake::GameManager;

class RunnerTrackTest : public RunnerFixture {
protected:
    // z of every patch under "Track", in order, and the template each came from.
    static std::vector<std::pair<float, std::string>> Patches() {
        std::vector<std::pair<float, std::string>> out;
        for (Transform* t : GameObject::Find("Track")->transform().children())
            out.push_back({t->position().z, t->gameObject()->name()});
        return out;
    }
    static PanCake::Item* MakeItem() {
        return Build([] {
            auto* o = GameObject::Create("Item");
            auto* item = o->AddComponent<PanCake::Item>();
            item->RichObj = GameObject::Create("Rich", o);
            item->PoorObj = GameObject::Create("Poor", o);
            for (int i = 0; i < 3; ++i) {
                item->richObjects.push_back(
                    GameObject::Create("R" + std::to_string(i), item->RichObj));
                item->poorObjects.push_back(
                    GameObject::Create("P" + std::to_string(i), item->PoorObj));
            }
            return item;
        });
    }
};

TEST_F(RunnerTrackTest, LaterLevelsGetMorePatchesAndNewerTemplatesFirst) {
    const struct {
        int level;
        std::vector<int> order;
    } cases[] = {
        {0, {0, 0}},
        {2, {1, 0, 0}},
        {4, {1, 0, 0, 0, 0, 0}},
        {5, {2, 1, 0, 0, 0, 0, 0}},
        {8, {3, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {14, {1, 0, 3, 2, 1, 0, 0, 0, 0, 0}},  // (14 + 1) / 3 = 5 wraps round four templates
        // Stored levels at the bounds of int: (2147483647 + 1) / 3 saturates to 715827882,
        // which is 2 round four templates; below 0 there are the fewest patches.
        {INT_MAX, {2, 1, 0, 3, 2, 1, 0, 3, 2, 1}},
        {-1, {0, 0}},
        {INT_MIN, {0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        Engine::Reset();
        OpenLevel(k.level);
        auto patches = Patches();
        ASSERT_EQ(patches.size(), k.order.size() + 1);
        for (size_t i = 0; i < k.order.size(); ++i) {
            EXPECT_FLOAT_EQ(patches[i].first, 11.0f * i);
            EXPECT_EQ(patches[i].second, "Patch" + std::to_string(k.order[i]));
        }
        EXPECT_EQ(patches.back().second, "EndPatch");
        EXPECT_FLOAT_EQ(patches.back().first, 11.0f * k.order.size());
    }
}

// Whichever layout opens the track, the plate waiting at the start (steered anywhere across
// its lane before it moves) touches no spot: no free pancake, no chime, before the run.
TEST_F(RunnerTrackTest, NoSpotLiesWithinReachOfTheStart) {
    const struct {
        int level;
        const char* first;
    } cases[] = {{0, "Patch0"}, {2, "Patch1"}, {5, "Patch2"}, {8, "Patch3"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.first);
        Engine::Reset();
        OpenLevel(k.level);
        auto* player = FindObjectOfType<PanCake::PlayerController>();
        glm::vec3 lo, hi;
        GameObject::Find("Player")
            ->transform()
            .Find("Plate")
            ->gameObject()
            ->GetComponent<Collider>()
            ->Bounds(lo, hi);
        lo.x += player->LeftClampPosition;
        hi.x += player->RightClampPosition;
        Transform* first = GameObject::Find("Track")->transform().GetChild(0);
        ASSERT_EQ(first->gameObject()->name(), k.first);
        int spots = 0;
        for (Collider* c : first->gameObject()->GetComponentsInChildren<Collider>(true)) {
            if (!c->gameObject()->CompareTag("MakeRich") &&
                !c->gameObject()->CompareTag("MakePoor"))
                continue;
            ++spots;
            glm::vec3 a, b;
            c->Bounds(a, b);
            const bool overlap = lo.x <= b.x && hi.x >= a.x && lo.y <= b.y && hi.y >= a.y &&
                                 lo.z <= b.z && hi.z >= a.z;
            EXPECT_FALSE(overlap) << c->gameObject()->path() << " reaches back to z " << a.z;
        }
        EXPECT_GT(spots, 0);
    }
}

TEST_F(RunnerTrackTest, ThePatchesArriveOneAFrame) {
    PlayerData::SetInt("SelectedLevel", 2);
    Open("Game");  // runs the first frame
    EXPECT_EQ(GameObject::Find("Track")->transform().childCount(), 0);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Track")->transform().childCount(), 1);
    Frames(2);
    EXPECT_EQ(GameObject::Find("Track")->transform().childCount(), 4);  // with the end patch
}

TEST_F(RunnerTrackTest, APatchLeavesExactlyItsCountOfSpotsShowing) {
    for (int count : {3, 4, 6, 0}) {
        SCOPED_TRACE(count);
        Engine::Reset();
        auto* patch = Build([] {
            auto* o = GameObject::Create("Patch");
            o->SetActive(false);
            auto* p = o->AddComponent<PanCake::GroundPatch>();
            for (int i = 0; i < 6; ++i)
                p->allItems().push_back(
                    GameObject::Create("Item", o)->AddComponent<PanCake::Item>());
            return p;
        });
        patch->gameObject()->SetActive(true);
        patch->StopAllCoroutines();
        patch->StartCoroutine(patch->PlaceItems(count));
        auto shown = [&] {
            int n = 0;
            for (auto* item : patch->allItems()) n += item->gameObject()->activeSelf();
            return n;
        };
        // Fewer to show than to hide: all hidden first, then shown one by one.
        EXPECT_EQ(shown(), count <= 3 ? 0 : 6);
        Frames(200);
        EXPECT_EQ(shown(), std::min(count, 6));
    }
}

TEST_F(RunnerTrackTest, TheDrawsLastDigitAgainstTheThresholdDecidesWithAtMostThreePoorInARow) {
    GameManager::probablity = 8;
    const struct {
        int draw;
        bool rich;
        int look;
    } cases[] = {{9, false, 0}, {19, false, 1}, {29, false, 2}, {38, true, 2},
                 {8, true, 2},  {100, true, 1}, {499, false, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.draw);
        GameManager::poorCount = 0;
        PanCake::Item* item = MakeItem();
        item->Choose(k.draw);
        EXPECT_EQ(item->isRich(), k.rich);
        EXPECT_EQ(item->RichObj->activeSelf(), k.rich);
        EXPECT_EQ(item->PoorObj->activeSelf(), !k.rich);
        auto& looks = k.rich ? item->richObjects : item->poorObjects;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->activeSelf(), i == k.look);
        if (k.rich) {
            EXPECT_EQ(item->SelectedItem, k.look);
        }
    }
    GameManager::probablity = 2;
    GameManager::poorCount = 0;
    std::vector<bool> kinds;
    for (int i = 0; i < 5; ++i) {
        PanCake::Item* item = MakeItem();
        item->Choose(9);
        kinds.push_back(item->isRich());
    }
    EXPECT_EQ(kinds, (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(RunnerTrackTest, GroundPiecesHideAtMostOneHalfAndOnlyWhenAllowed) {
    auto make = [] {
        return Build([] {
            auto* o = GameObject::Create("Ground");
            auto* g = o->AddComponent<PanCake::Ground>();
            g->LeftPath = GameObject::Create("L", o);
            g->RightPatch = GameObject::Create("R", o);
            return g;
        });
    };
    std::vector<PanCake::Ground*> pieces;
    for (int i = 0; i < 40; ++i) pieces.push_back(make());
    Frames(3);
    int hidden = 0;
    for (auto* g : pieces) {
        EXPECT_FALSE(!g->LeftPath->activeSelf() && !g->RightPatch->activeSelf());
        hidden += !g->LeftPath->activeSelf() || !g->RightPatch->activeSelf();
    }
    EXPECT_GT(hidden, 20);  // 80 % go on to hide a half
    GameManager::canStartHidePath = false;
    auto* kept = make();
    Frames(3);
    EXPECT_TRUE(kept->LeftPath->activeSelf() && kept->RightPatch->activeSelf());
}
