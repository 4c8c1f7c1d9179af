#include "platform/engine/Focus.h"
#include "platform/engine/Input.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"

// The focus ring: arrows move it to the nearest control that way, Tab in reading order,
// Return presses, a pointer press hides it, and only what a tap could reach takes it.
class FocusTest : public EngineFixture {
protected:
    GameObject* canvas = nullptr;
    std::vector<std::string> clicked;

    void SetUp() override {
        EngineFixture::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A button whose middle is at (x, y) in canvas units (origin bottom left).
    Button* MakeButton(GameObject* parent, const std::string& name, float x, float y) {
        auto* o = GameObject::Create(name, parent);
        o->transform().SetRect({0, 0}, {x, y}, {80, 60});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.Bind(name, [this, name] { clicked.push_back(name); });
        return b;
    }
    void Key(KeyCode k) {
        Input::PressKey(k);
        Frames(1);
        Input::ReleaseKey(k);
        Frames(1);
    }
    std::string Current() {
        GameObject* o = Focus::current();
        return o ? o->name() : "(none)";
    }
};

TEST_F(FocusTest, ArrowsTabAndReturnPlayAGridOfButtons) {
    // Two rows: A B C on top, D E below; F alone far down the right.
    for (auto [name, x, y] : {std::tuple{"A", 100.f, 800.f},
                              {"B", 270.f, 800.f},
                              {"C", 440.f, 800.f},
                              {"D", 100.f, 600.f},
                              {"E", 270.f, 600.f},
                              {"F", 440.f, 200.f}})
        MakeButton(canvas, name, x, y);
    Frames(1);
    EXPECT_EQ(Current(), "(none)");
    EXPECT_FALSE(Focus::ring());

    struct Step {
        KeyCode key;
        const char* focus;
    } steps[] = {
        {KeyCode::RightArrow, "A"},  // the first key shows the ring on the first control
        {KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "E"},  {KeyCode::LeftArrow, "D"},
        {KeyCode::LeftArrow, "D"},  // nothing further left: it stays
        {KeyCode::UpArrow, "A"},    {KeyCode::Tab, "B"},        {KeyCode::Tab, "C"},
        {KeyCode::Tab, "D"},        {KeyCode::Tab, "E"},        {KeyCode::Tab, "F"},
        {KeyCode::Tab, "A"},  // round the end
        {KeyCode::DownArrow, "D"},  {KeyCode::RightArrow, "E"}, {KeyCode::DownArrow, "F"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Current(), s.focus) << KeyName(s.key);
    }
    ASSERT_TRUE(Focus::ring());
    EXPECT_FLOAT_EQ(Focus::ring()->center().x, 440.0f);
    EXPECT_TRUE(clicked.empty());
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"F", "F"}));

    // A pointer press puts the keys away; the next key brings the ring back where it was.
    Input::SetPointer({5, 5}, true);
    Frames(1);
    Input::SetPointer({5, 5}, false);
    Frames(1);
    EXPECT_EQ(Current(), "(none)");
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Current(), "F");
}

TEST_F(FocusTest, OnlyWhatATapCouldReachTakesFocus) {
    MakeButton(canvas, "Under", 270, 480);
    Button* off = MakeButton(canvas, "Off", 100, 100);
    off->interactable(false);
    auto* hidden = MakeButton(canvas, "Hidden", 440, 100)->gameObject();
    hidden->SetActive(false);
    // A panel on a canvas above, with a dim that takes every tap, and its own button.
    auto* over = GameObject::Create("Over");
    over->AddComponent<Canvas>()->sortingOrder(10);
    auto* dim = GameObject::Create("Dim", over);
    dim->transform().SetRect({0, 0}, {270, 480}, {540, 960});
    dim->AddComponent<Image>();
    MakeButton(over, "Close", 270, 200);
    Frames(1);
    std::vector<std::string> names;
    for (const auto& t : Focus::Candidates()) names.push_back(t.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Close"}));

    over->SetActive(false);
    Frames(1);
    names.clear();
    for (const auto& t : Focus::Candidates()) names.push_back(t.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Under"}));
}

TEST_F(FocusTest, HeldArrowsBelongToTheGame) {
    MakeButton(canvas, "A", 100, 800);
    MakeButton(canvas, "B", 270, 800);
    Frames(1);
    Key(KeyCode::Tab);
    EXPECT_EQ(Current(), "A");
    Focus::HoldArrows(true);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Current(), "A");
    Focus::HoldArrows(false);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Current(), "B");
}
