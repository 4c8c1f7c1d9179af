/*
 * Pins down the order of component callbacks, scene loading, destruction, transforms and pointer
 * clicks. The lifecycle tests attach probes that append their id and the callback's name to one
 * shared list; a test acts, runs frames, then drains the list and compares it with the exact
 * sequence expected. Draining between steps matters, since leftovers from creation would otherwise
 * show up in the next comparison. The pointer tests use no probes: they feed Input a position and
 * a button state, run a frame so that it is processed, and look at click counters or rectangles.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"

namespace {
// Shared by all probes, so the order across different objects is kept as well.
std::vector<std::string> calls;

class Probe : public Component {
public:
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// The id is assigned after AddComponent, so a callback that ran inside that call would be recorded
// without it. Tests that check Awake therefore make their probes in a scene builder or in Build,
// where waking comes later.
Probe* MakeProbe(const std::string& id, Transform* parent = nullptr) {
    auto* o = GameObject::Create(id, parent);
    auto* p = o->AddComponent<Probe>();
    p->id = id;
    return p;
}

// Hands over the calls since the last drain and empties the list.
std::vector<std::string> Drain() {
    auto out = calls;
    calls.clear();
    return out;
}
}  // namespace

class EngineLifecycleTest : public EngineFixture {
protected:
    // The list outlives a single test. Clearing it after the base SetUp also drops anything
    // recorded during that step.
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
};

TEST_F(EngineLifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStart) {
    SceneManager::Register("A", [] {
        auto* a = MakeProbe("a");
        MakeProbe("b", &a->transform());
    });
    SceneManager::LoadNow("A");
    // Awake and OnEnable run as a pair for each object, parent first. The frame then goes phase by
    // phase: every Start, then every Update, then every LateUpdate.
    EXPECT_EQ(Drain(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
}

TEST_F(EngineLifecycleTest, InactiveObjectWakesWhenActivatedWithFieldsSetBefore) {
    Probe* p = nullptr;
    Build([&] {
        p = MakeProbe("late");
        // Switched off before Build ends, so the probe has not been woken at all.
        p->gameObject()->SetActive(false);
    });
    EXPECT_TRUE(Drain().empty());
    // The new name appears in the Awake entry, which shows that waking was put off until
    // activation.
    p->id = "renamed";
    p->gameObject()->SetActive(true);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"renamed.Awake", "renamed.OnEnable"}));
    p->gameObject()->SetActive(false);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"renamed.OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Drain().empty());  // inactive: no Start or Update
}

TEST_F(EngineLifecycleTest, DisablingComponentCallsOnDisableAndStopsUpdates) {
    Probe* p = MakeProbe("p");
    // The first frame gets Awake, OnEnable and Start out of the way, so what follows comes from
    // the toggling alone.
    Frames(1);
    Drain();
    p->enabled(false);
    Frames(1);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"p.OnDisable"}));
    p->enabled(true);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"p.OnEnable"}));
}

TEST_F(EngineLifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Probe* p = MakeProbe("p");
    Ref<Probe> ref(p);
    Frames(1);
    Drain();
    Destroy(p->gameObject());
    // Destroy only marks the object: the Ref still reads as set until the flush, and then turns
    // false.
    EXPECT_TRUE(ref);
    World::Get().FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(EngineLifecycleTest, UnknownSceneIsLoggedAndCurrentSceneKept) {
    SceneManager::Register("A", [] { MakeProbe("a"); });
    SceneManager::LoadNow("A");
    SceneManager::LoadScene("Nowhere");
    // Only index 0 is registered, so 7 is unknown too. Each bad request logs one error, hence two.
    SceneManager::LoadScene(7);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(EngineLifecycleTest, PersistentObjectSurvivesLoadsOthersAreDestroyed) {
    SceneManager::Register("A", [] {
        auto* keep = MakeProbe("keep");
        DontDestroyOnLoad(keep->gameObject());
        MakeProbe("gone");
    });
    SceneManager::Register("B", [] { MakeProbe("b"); });
    SceneManager::LoadNow("A");
    Frames(1);
    // Scenes are numbered in order of registration, so 1 is B. The switch happens during the next
    // frame.
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(EngineLifecycleTest, LeavingObjectsAreAllDisabledBeforeAnyIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"a scene load", [] { SceneManager::LoadNow("B"); }},
        {"the end of the game", [] { Engine::Reset(); }},
    };
    for (const auto& c : cases) {
        // Both rounds register the same names, so the registry is emptied first.
        SceneManager::ClearRegistry();
        SceneManager::Register("A", [] {
            MakeProbe("a");
            MakeProbe("b");
        });
        // B is empty, so the recorded calls come from the objects that leave.
        SceneManager::Register("B", [] {});
        SceneManager::LoadNow("A");
        Frames(1);
        Drain();
        c.leave();
        // What a's OnDisable does can still reach b.
        EXPECT_EQ(Drain(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy",
                                                     "b.OnDestroy"}))
            << c.name;
    }
}

TEST_F(EngineLifecycleTest, ComponentsInChildrenIncludeInactiveInHierarchyOrder) {
    auto* root = GameObject::Create("root");
    auto* a = MakeProbe("a", &root->transform());
    auto* b = MakeProbe("b", &a->transform());
    auto* c = MakeProbe("c", &root->transform());
    // This hides b as well, being a child of a, so a search without inactive objects finds just c.
    // The order above is depth first: a, its child b, then c.
    a->gameObject()->SetActive(false);
    auto all = root->GetComponentsInChildren<Probe>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], b);
    EXPECT_EQ(all[2], c);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(false).size(), 1u);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(FindObjectOfType<Probe>(), c);
}

TEST_F(EngineLifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The thrower is created first, so its Update fails before the probe's turn comes.
    GameObject::Create("t")->AddComponent<Thrower>();
    MakeProbe("after");
    Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after.Update"), calls.end());
}

TEST_F(EngineLifecycleTest, WorldTransformsFollowParents) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    parent->transform().localPosition({10, 0, 0});
    parent->transform().localScale({2, 2, 2});
    child->transform().localPosition({1, 1, 0});
    // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 =
    // 12 and 0 + 2 * 1 = 2.
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-5);
    parent->transform().localEulerAngles({0, 0, 90});
    // A quarter turn carries the scaled offset (2, 2) to (-2, 2), so x is 10 - 2 = 8.
    EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-4);
    // Setting a world position has to be converted back through the parent's turn and scale, and
    // must leave the parent as it was.
    child->transform().position({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-4);
    EXPECT_NEAR(parent->transform().localEulerAngles().z, 90.0f, 1e-3);
}

class EnginePointerTest : public EngineFixture {};

TEST_F(EnginePointerTest, ClickReachesTheTopmostButtonOnly) {
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    int below = 0, above = 0;
    auto makeButton = [&](const char* name, int* counter) {
        auto* o = GameObject::Create(name, canvasObj);
        o->transform().SetRect({0.5f, 0.5f}, {0, 0}, {200, 100});
        o->AddComponent<Image>();
        // The pointer is captured by value because the parameter is gone once makeButton returns,
        // while the counter it points to lives on in the test.
        o->AddComponent<Button>()->onClick.AddListener([counter] { ++*counter; });
        return o;
    };
    // Both buttons share one rectangle in the middle of the 540 by 960 canvas. The later sibling
    // lies on top and takes the click.
    makeButton("Below", &below);
    auto* top = makeButton("Above", &above);
    Input::SetPointer({270, 480}, true);
    Frames(1);
    Input::SetPointer({270, 480}, false);
    Frames(1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    top->GetComponent<Button>()->interactable(false);
    Input::SetPointer({270, 480}, true);
    Frames(1);
    Input::SetPointer({270, 480}, false);
    Frames(1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);  // the disabled button still covers the one below
}

TEST_F(EnginePointerTest, ReleaseOutsideThePressedButtonIsNoClick) {
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* o = GameObject::Create("B", canvasObj);
    o->transform().SetRect({0.5f, 0.5f}, {0, 0}, {100, 100});
    o->AddComponent<Image>();
    int clicks = 0;
    o->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Input::SetPointer({270, 480}, true);
    Frames(1);
    EXPECT_TRUE(o->GetComponent<Button>()->pressed());
    // The pointer leaves while still held. The button covers x from 220 to 320, so the release at
    // 10 falls outside.
    Input::SetPointer({10, 10}, true);
    Frames(1);
    Input::SetPointer({10, 10}, false);
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EnginePointerTest, RectsFollowAnchorsAndScale) {
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* panel = GameObject::Create("Panel", canvasObj);
    // The margins leave a panel whose top right corner is at (520, 920). The child's middle is 50
    // inside that corner, at (470, 870), and its lower left at (420, 820).
    panel->transform().Stretch(20, 40, 20, 40);
    auto* corner = GameObject::Create("Corner", panel);
    corner->transform().SetRect({1, 1}, {-50, -50}, {100, 100});
    Rect r = corner->transform().canvasRect();
    EXPECT_NEAR(r.x, 520 - 100, 1e-3);
    EXPECT_NEAR(r.y, 920 - 100, 1e-3);
    // Scaling works about the middle here: the width doubles to 200 while the centre stays at 470.
    corner->transform().localScale({2, 2, 1});
    r = corner->transform().canvasRect();
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.center().x, 470, 1e-3);
}
