#include <gtest/gtest.h>

#include "app/SceneDump.h"
#include "app/Wiring.h"
#include "platform/desktop/Letterbox.h"
#include "platform/desktop/RichText.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "scenes/Scenes.h"
#include "state/Settings.h"
#include "support/EngineFixture.h"

// Large text on every scene: each label shown is laid out at its large size in its own box
// with the game's fonts, in a portrait phone's window and in a landscape and a portrait
// desktop window, and what the layout places fits the box (shrunk or wrapped).
class LargeTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WireComfort();
        ASSERT_TRUE(fonts_.Open()) << "the DejaVu fonts are needed (scripts/setup installs them)";
    }

    // The label as the renderer lays it out in a window of the size given (the canvas is
    // letterboxed into it, `scale` window pixels to a canvas unit).
    TextLayout Layout(const Text& t, float scale) {
        const Rect box = t.transform().localRect();
        TextLayoutRequest q;
        q.runs = t.richText() ? ParseRichText(t.text(), t.bold())
                              : std::vector<TextRun>{TextRun{t.text(), t.bold(), {}, 0}};
        q.px = std::max(1, static_cast<int>(std::lround(t.shownFontSize() * scale)));
        q.pxPerUnit = scale;
        q.box = glm::vec2{box.width, box.height} * scale;
        q.alignment = t.alignment();
        q.bestFit = t.bestFit();
        return LayoutText(q, fonts_.Metrics());
    }

    // Returns how many labels it measured.
    int ExpectEveryLabelFits(const std::string& scene) {
        SCOPED_TRACE(scene);
        int measured = 0;
        for (Text* t : FindObjectsOfType<Text>()) {
            if (!t->isActiveAndEnabled() || t->text().empty()) continue;
            EXPECT_EQ(t->shownFontSize(), std::lround(t->fontSize() * Settings::kLargeTextScale))
                << "'" << t->text() << "' is not drawn large";
            for (glm::ivec2 window : {glm::ivec2{540, 960}, {1280, 720}, {720, 1280}}) {
                const float scale = Letterbox::Fit(window.x, window.y).scale;
                EXPECT_TRUE(Layout(*t, scale).fits)
                    << t->gameObject()->name() << " '" << t->text() << "' overflows its "
                    << t->transform().localRect().width << " x "
                    << t->transform().localRect().height << " box in a " << window.x << " x "
                    << window.y << " window";
            }
            ++measured;
        }
        return measured;
    }

    TextRenderer fonts_{nullptr};
};

TEST_F(LargeTextTest, EveryLabelOfEverySceneFitsItsBoxInLargeText) {
    RegisterAllScenes();
    Settings::isCCPA_GDPR(true);  // the menu stays the menu
    Settings::isLargeText(true);
    int scenes = 0, labels = 0;
    for (const std::string& name : SceneManager::SceneNames()) {
        SceneManager::LoadNow(name);
        Frames(3);
        if (SceneManager::GetActiveScene().name != name) continue;  // a pass-through scene
        labels += ExpectEveryLabelFits(name);
        ++scenes;
    }
    EXPECT_GE(scenes, 15);
    EXPECT_GE(labels, 100);
}

TEST_F(LargeTextTest, TheSettingsComfortCardFitsInLargeText) {
    RegisterAllScenes();
    Settings::isLargeText(true);
    SceneManager::LoadNow("SettingsScene");
    Frames(2);
    GameObject* open = FindTarget("@PlayerData_Settings.OnComfortOpenClick");
    ASSERT_NE(open, nullptr);
    open->GetComponent<Button>()->Click();
    Frames(2);
    ExpectEveryLabelFits("SettingsScene with the comfort card");
}

TEST_F(LargeTextTest, NormalTextDrawsLabelsAtTheirOwnSize) {
    Settings::isLargeText(false);
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    label->fontSize(28);
    EXPECT_EQ(label->shownFontSize(), 28);
    Settings::isLargeText(true);
    Frames(1);  // the size is read once a frame
    EXPECT_EQ(label->shownFontSize(), 35);
}
