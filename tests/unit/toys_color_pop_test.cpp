/*
 * Covers the colour pop board, where a stored number selects one of four shapes, swatches tint
 * that shape, and pressing all its buttons completes it. The number has to be stored before the
 * scene opens, because the board takes its shape, button list and purchase id from it. Swatches
 * become usable one per frame, so tests that tap one first run enough frames. A press mirrors a
 * button by turning its z scale negative, and many checks read the state of a button from that
 * sign.
 */
#include <optional>
#include <string>

#include "toys/Fidget_Controller.h"
#include "toys/OnMouseClickObject.h"
#include "unit/toys_fixture.h"

namespace {
// Compares all four channels, alpha included, with a tolerance of 0.0001, because colours that
// pass through a material or an image need not come back bit for bit.
bool SameColor(Color a, Color b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-4f)));
}

// Reads the material on the shape's root object only; the pieces below it have renderers of their
// own.
Color TintOf(Transform* shape) {
    return shape->gameObject()->GetComponent<MeshRenderer>()->material().GetColor("_Color");
}

GameObject* Swatch(Fidget_Controller* board, int i) {
    return board->ColorParent->GetChild(i)->gameObject();
}
}  // namespace

class ColorPopTest : public ToyFixture {
protected:
    Fidget_Controller* OpenBoard(std::optional<int> shape = std::nullopt) {
        // Without a value nothing is written, which leaves the board to its own default as on a
        // fresh install. That is a different case from storing 0.
        if (shape) PlayerData::SetInt("SelectedShape", *shape);
        Open(Scenes::kColorPopScene);
        return FindObjectOfType<Fidget_Controller>();
    }
    // Uses the same default of 0 as a board with nothing stored. The stored number must belong to
    // an existing child, so the test with a number past the last shape does not call this.
    Transform* Selected(Fidget_Controller* board) {
        return board->figitsParent->GetChild(PlayerData::GetInt("SelectedShape", 0));
    }
    void PressAll(Fidget_Controller* board) {
        for (OnMouseClickObject* o : board->objs) Tap(o->gameObject());
    }
};

TEST_F(ColorPopTest, OnlyTheSelectedShapeIsInPlay) {
    struct Case {
        std::optional<int> stored;
        int shape;
        const char* name;
    } cases[] = {
        {std::nullopt, 0, "Circle"},
        {0, 0, "Circle"},
        {1, 1, "Square"},
        {2, 2, "Heart"},
        {3, 3, "Flower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // A clean engine and an empty preference store for each case keep the shape number of one
        // case from leaking into the next.
        Engine::Reset();
        Services::SetPrefs(MakeMemoryPrefStore());
        Fidget_Controller* board = OpenBoard(c.stored);
        ASSERT_EQ(board->figitsParent->childCount(), Scenes::kColorPopShapeCount);
        for (int i = 0; i < board->figitsParent->childCount(); ++i)
            EXPECT_EQ(board->figitsParent->GetChild(i)->gameObject()->activeSelf(), i == c.shape);
        GameObject* shape = board->figitsParent->GetChild(c.shape)->gameObject();
        EXPECT_EQ(shape->name(), c.name);
        const auto buttons = shape->GetComponentsInChildren<OnMouseClickObject>();
        EXPECT_GE(buttons.size(), 20u);
        // Vector equality also fixes the order, so objs follows the order of the shape's children.
        EXPECT_EQ(board->objs, buttons);
        EXPECT_EQ(board->totalBubbles, static_cast<int>(buttons.size()));
        EXPECT_EQ(board->PurchaseId, "ColorPop_" + std::to_string(c.shape));
        EXPECT_EQ(Find("Canvas/Title")->GetComponent<Text>()->text(), std::string(c.name) + " Pop");
    }
}

// Loads the scene by hand, because OpenBoard runs a frame and would hide the first step. One
// swatch is ready right after loading, then 1 + 1 = 2, 2 + 17 = 19 and 19 + 1 = 20.
TEST_F(ColorPopTest, SwatchesAreColouredOnePerFrame) {
    Services::SetPrefs(MakeMemoryPrefStore());
    Build([] { return Common::AuthorSoundManager(); });
    SceneManager::LoadNow(Scenes::kColorPopScene);
    auto* board = FindObjectOfType<Fidget_Controller>();
    ASSERT_EQ(board->ColorParent->childCount(), 20);
    // A swatch counts as coloured when it has exactly one click listener, and its colour is
    // checked in passing. A swatch wired twice would drop out of the count, which is what the five
    // extra frames at the end would show.
    auto coloured = [&] {
        int n = 0;
        for (int i = 0; i < 20; ++i)
            if (Swatch(board, i)->GetComponent<Button>()->onClick.count() == 1) {
                EXPECT_TRUE(
                    SameColor(Swatch(board, i)->GetComponent<Image>()->color(), board->color[i]));
                ++n;
            }
        return n;
    };
    EXPECT_EQ(coloured(), 1);
    Frames(1);
    EXPECT_EQ(coloured(), 2);
    Frames(17);
    EXPECT_EQ(coloured(), 19);
    Frames(1);
    EXPECT_EQ(coloured(), 20);
    Frames(5);
    EXPECT_EQ(coloured(), 20);
}

TEST_F(ColorPopTest, ASwatchTintsTheSelectedShapeOnlyAndTheTintOutlastsReplays) {
    Fidget_Controller* board = OpenBoard(2);
    // Swatch 12 does nothing until its turn to be wired has come, so all twenty are given time
    // first.
    Frames(20);
    auto haptics = RecordHaptics(board);
    // The circle is not in play here; its tint is read beforehand to show that the tap leaves
    // other shapes alone.
    const Color circleBefore = TintOf(board->figitsParent->GetChild(0));
    Tap(Swatch(board, 12));
    EXPECT_TRUE(SameColor(TintOf(Selected(board)), board->color[12]));
    EXPECT_TRUE(SameColor(TintOf(board->figitsParent->GetChild(0)), circleBefore));
    EXPECT_EQ(*haptics, (std::vector<std::string>{"Selection"}));
    // The whole shape follows its tint: the other base pieces and the caps.
    for (MeshRenderer* part :
         Selected(board)->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        // The hollow is left out because it need not take the tint.
        if (part->gameObject()->name() == "Hollow") continue;
        EXPECT_TRUE(SameColor(part->material().color(), board->color[12]));
    }
    board->ReFreshAll();
    Frames(1);
    EXPECT_TRUE(SameColor(TintOf(Selected(board)), board->color[12]));
}

// Pressing reverses the z scale, which swaps the two sides around the button's own plane. A cap
// 0.2 in front at scale 1 ends up 0.2 behind at scale -1, and the hollow moves the other way.
TEST_F(ColorPopTest, APressedButtonShowsItsMirroredSideAndIsSwitchedOff) {
    Fidget_Controller* board = OpenBoard();
    OnMouseClickObject* press = board->objs[3];
    GameObject* button = press->gameObject();
    Transform* cap = button->transform().Find("Cap");
    Transform* hollow = button->transform().Find("Hollow");
    const float plane = button->transform().position().z;
    // The camera looks along +z: smaller z is nearer the player.
    EXPECT_LT(cap->position().z, plane);
    EXPECT_GT(hollow->position().z, plane);
    Audio::ClearPlayed();

    Tap(button);
    EXPECT_LT(button->transform().localScale().z, 0.0f);
    EXPECT_FALSE(press->enabled());
    EXPECT_EQ(board->pressedCount, 1);
    EXPECT_EQ(Played("pop_", "Sounds"), 1);
    EXPECT_GT(cap->position().z, plane);     // behind the base
    EXPECT_LT(hollow->position().z, plane);  // the dish in front
    // The second tap and the slide both land on the pressed button, but its component is switched
    // off, so the count stays at 1.
    Tap(button);
    SlideTo(button);
    Lift();
    EXPECT_EQ(board->pressedCount, 1);
}

TEST_F(ColorPopTest, PressingEveryButtonCompletesASecondLaterAndPlayAgainStartsOver) {
    Fidget_Controller* board = OpenBoard(2);
    auto haptics = RecordHaptics(board);
    PressAll(board);
    EXPECT_EQ(board->pressedCount, board->totalBubbles);
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    // The checks at 0.9 and 1.1 seconds bracket the one-second wait without depending on the exact
    // frame.
    Seconds(0.9f);
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    EXPECT_EQ(PlaysOf("ColorPop_2"), 1);
    EXPECT_EQ(haptics->back(), "Success");
    haptics->clear();
    Audio::ClearPlayed();

    Tap("Canvas/CompletePanel/Card/PlayAgain");
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    EXPECT_EQ(board->pressedCount, 0);
    // Every button was pressed, so every z scale was negative and one more reversal makes them all
    // positive.
    for (OnMouseClickObject* o : board->objs) {
        EXPECT_GT(o->transform().localScale().z, 0.0f);
        EXPECT_TRUE(o->CanPress);
        EXPECT_TRUE(o->enabled());
    }
    EXPECT_EQ(*haptics, (std::vector<std::string>{"Success"}));
    EXPECT_EQ(Played("click_"), 0);
    // This is the total since the board opened, so completion and replay together make one
    // request.
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Shapes_replay_2"}));

    PressAll(board);
    Seconds(1.1f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    // The second round counts as a new play, so a replayed board can complete again.
    EXPECT_EQ(PlaysOf("ColorPop_2"), 2);
}

TEST_F(ColorPopTest, AFreshInstallLogsShapeZeroOnReplay) {
    Fidget_Controller* board = OpenBoard();
    board->ReFreshAll();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Shapes_replay_0"}));
}

// A replay reverses the sign of each z scale instead of setting it. The three pressed buttons go
// from negative to positive and the untouched ones from positive to negative, which is why the
// expected result is i < 3.
TEST_F(ColorPopTest, AReplayMidwayMirrorsEveryButtonPressedOrNot) {
    Fidget_Controller* board = OpenBoard(1);
    for (int i = 0; i < 3; ++i) Tap(board->objs[i]->gameObject());
    board->ReFreshAll();
    for (size_t i = 0; i < board->objs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board->objs[i]->transform().localScale().z > 0.0f, i < 3);
    }
}

TEST_F(ColorPopTest, HomeAndBackLeaveWithoutAClickSound) {
    const Leave cases[] = {
        {"Canvas/Home", "MainMenu", "Selection"},
        {"Canvas/Back", "LevelSelection", "Failure"},
    };
    for (const Leave& c : cases) {
        SCOPED_TRACE(c.button);
        // The empty source matches any source, so no click may be heard from anywhere.
        ExpectLeave(OpenBoard(), c, 0, "");
    }
}

TEST_F(ColorPopTest, TheCoinDisplayShowsTheCoins) {
    // Coins are set before the board opens, so the first check covers the initial text and the
    // second one a later change. Zero is padded to two digits.
    PlayerData::Coins(2500);
    Fidget_Controller* board = OpenBoard();
    EXPECT_EQ(board->Coins->text(), "2,500");
    PlayerData::Coins(0);
    EXPECT_EQ(board->Coins->text(), "00");
}

TEST_F(ColorPopTest, AStoredShapeNumberWithoutAShapeShowsNoShapeAndKeepsTheBoardAlive) {
    // Shapes are numbered from 0, so the shape count itself is the first number without a shape.
    Fidget_Controller* board = OpenBoard(Scenes::kColorPopShapeCount);
    for (int i = 0; i < board->figitsParent->childCount(); ++i)
        EXPECT_FALSE(board->figitsParent->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(board->totalBubbles, 0);
    Frames(20);
    // The swatch is wired by now but has no shape to tint; the tap must do no harm, and the board
    // must still react to Back.
    Tap(Swatch(board, 4));
    Tap("Canvas/Back");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
}
