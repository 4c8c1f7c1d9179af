/*
 * Opens the colour pop board and a runner level with the colour-blind help on and off, and looks
 * at which mark objects are visible and which sprites they show. The help is set before a scene is
 * opened, and the colour pop tests wait 25 frames so that all swatches are ready. The marks on the
 * pops come from the tint component of the shape in play.
 */
#include <string>

#include "platform/engine/Rendering.h"
#include "runner/Item.h"
#include "runner_fixture.h"
#include "state/Settings.h"
#include "toys/Fidget_Controller.h"
#include "toys/ShapeTint.h"

// The colour-blind help: the colour pop's swatches and pops carry the mark of their colour,
// and the runner's good and bad pancakes have outlines of their own; none of it shows while
// the help is off.
class ColourMarksTest : public RunnerFixture {
protected:
    Fidget_Controller* OpenColorPop() {
        Open(Scenes::kColorPopScene);
        return FindObjectOfType<Fidget_Controller>();
    }
    static GameObject* SwatchMark(Fidget_Controller* board, int i) {
        return board->ColorParent->GetChild(i)->Find("Mark")->gameObject();
    }
    static std::vector<SpriteRenderer*> PopMarks(Fidget_Controller* board) {
        // Child 0 is the shape in play because these tests store no shape number.
        Transform* shape = board->figitsParent->GetChild(0);
        return shape->gameObject()->GetComponent<ShapeTint>()->marks;
    }
};

TEST_F(ColourMarksTest, EverySwatchAndEveryPopCarriesTheMarkOfItsColour) {
    Settings::isColourBlindHelp(true);
    Fidget_Controller* board = OpenColorPop();
    Frames(25);  // the swatches colour in one a frame
    for (int i = 0; i < Fidget_Controller::kSwatches; ++i) {
        SCOPED_TRACE(i);
        GameObject* mark = SwatchMark(board, i);
        EXPECT_TRUE(mark->activeInHierarchy());
        EXPECT_EQ(mark->GetComponent<Image>()->sprite()->name, "mark_" + std::to_string(i));
    }
    const std::vector<SpriteRenderer*> marks = PopMarks(board);
    ASSERT_GE(marks.size(), 20u);
    // Two swatches in a row show that the marks change with each new tint and are not just set
    // once.
    for (int swatch : {12, 4}) {
        SCOPED_TRACE(swatch);
        Tap(board->ColorParent->GetChild(swatch)->gameObject());
        Frames(2);
        for (SpriteRenderer* m : marks) {
            EXPECT_TRUE(m->gameObject()->activeInHierarchy());
            ASSERT_NE(m->sprite(), nullptr);
            EXPECT_EQ(m->sprite()->name, "mark_" + std::to_string(swatch));
        }
    }
}

TEST_F(ColourMarksTest, EverySwatchColourFindsItsOwnMark) {
    // Turns each 0 to 255 channel into the 0 to 1 range, so 51 becomes 0.2, and expects the
    // nearest swatch to be the one it came from. Two swatches of the same colour would fail, since
    // both would find the same index.
    for (size_t i = 0; i < Palette::kSwatchCount; ++i) {
        const Palette::Rgba c = Palette::kSwatches[i];
        EXPECT_EQ(ShapeTint::NearestSwatch(Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1)),
                  static_cast<int>(i));
    }
}

// The setting is left untouched here, so the test also relies on the help being off by default.
TEST_F(ColourMarksTest, TheHelpOffShowsNoMarks) {
    Fidget_Controller* board = OpenColorPop();
    Frames(25);
    for (int i = 0; i < Fidget_Controller::kSwatches; ++i)
        EXPECT_FALSE(SwatchMark(board, i)->activeInHierarchy()) << i;
    for (SpriteRenderer* m : PopMarks(board)) EXPECT_FALSE(m->gameObject()->activeInHierarchy());
}

TEST_F(ColourMarksTest, TheRunnersGoodAndBadPancakesHaveOutlinesOfTheirOwn) {
    for (bool help : {true, false}) {
        SCOPED_TRACE(help);
        Settings::isColourBlindHelp(help);
        OpenLevel(1);
        Frames(2);
        // Counts the sides really checked; without it the test would pass on a level that shows no
        // pancakes.
        int shown = 0;
        for (PanCake::Item* item : FindObjectsOfType<PanCake::Item>()) {
            for (GameObject* side : {item->RichObj, item->PoorObj}) {
                // An item has a good and a bad side, and a hidden side is skipped because the
                // player does not see it.
                if (!side->activeInHierarchy()) continue;
                Transform* marks = side->transform().Find("Marks");
                ASSERT_NE(marks, nullptr);
                // The marks exist in both cases and are only switched on or off, so the outline
                // checks below hold with the help off too.
                EXPECT_EQ(marks->gameObject()->activeSelf(), help);
                // A smooth golden rim round a good one, teeth and cracks round a bad one.
                const bool rich = side == item->RichObj;
                EXPECT_EQ(marks->Find("Rim") != nullptr, rich);
                EXPECT_EQ(marks->Find("Tooth") != nullptr, !rich);
                EXPECT_EQ(marks->Find("Crack") != nullptr, !rich);
                ++shown;
            }
        }
        EXPECT_GT(shown, 4);
    }
}
