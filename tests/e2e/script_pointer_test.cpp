/*
 * Plays the game by screen position instead of by object path. A first launch dumps the scene as
 * JSON, the test picks its targets from the dump and turns their rectangles into points, and a
 * second launch presses those points. This relies on both launches laying the scene out alike.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/E2E.h"

// Playing by position: a script reads where things are from the dump and presses there.
class ScriptPointerE2ETest : public E2ETest {
protected:
    nlohmann::json Dump(const std::string& file) {
        std::ifstream f(dataDir + "/" + file);
        // With exceptions off, a missing or broken file gives a discarded value instead of a parse
        // error.
        return nlohmann::json::parse(f, nullptr, false);
    }
    // The middle of a dumped rectangle as "X Y".
    static std::string Middle(const nlohmann::json& rect) {
        // A rectangle at x 100 with width 40 gives 120, printed by std::to_string as 120.000000.
        double x = rect["x"].get<double>() + rect["width"].get<double>() / 2;
        double y = rect["y"].get<double>() + rect["height"].get<double>() / 2;
        return std::to_string(x) + " " + std::to_string(y);
    }
    // The result points into the dump, so the dump must outlive it unchanged. It is null when no
    // path matches.
    static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
};

TEST_F(ScriptPointerE2ETest, TheConsentButtonIsClickedWhereTheDumpSaysItIs) {
    // This launch only looks and does not agree, so the next one meets the consent scene again.
    ASSERT_EQ(RunScript("wait 5.1\nexpect scene CCPAScene\ndump consent.json\n").status, 0);
    nlohmann::json dump = Dump("consent.json");
    std::string agree;
    for (const auto& o : dump["objects"]) {
        // The key is tested first because reading a missing key of a const object is undefined.
        if (!o.contains("button") || !o["active"].get<bool>()) continue;
        for (const auto& b : o["button"]["bindings"])
            if (b == "CCPA.OnAgreeButtonClick") agree = Middle(o["rect"]);
    }
    ASSERT_FALSE(agree.empty()) << dump.dump(1);

    // A point beside the button does nothing; the button's middle agrees.
    RunResult r = RunScript(
        "wait 5.1\n"
        "click 2 2\n"
        "wait 0.2\n"
        "expect scene CCPAScene\n"
        "click " +
        agree +
        "\n"
        "expect scene MainMenu\n"
        "expect pref CCPA 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ScriptPointerE2ETest, EveryPopOfTheColourBoardIsPressedByPosition) {
    const std::string toBoard =
        "click @MainMenu.PlayButtonClick\n"
        "wait 0.2\n"
        "click Canvas/List/ColorPop_0\n"
        "wait 0.2\n"
        "expect scene ColorPop\n";
    ASSERT_EQ(RunScript(ToMenu() + toBoard + "dump board.json\n").status, 0);
    nlohmann::json dump = Dump("board.json");
    std::vector<std::string> pops;
    for (const auto& o : dump["objects"]) {
        bool pressable = false;
        for (const auto& c : o["components"]) pressable |= c == "OnMouseClickObject";
        if (!pressable || !o["active"].get<bool>()) continue;
        // The point comes from the Cap child, not from the pressable object itself.
        const nlohmann::json* cap = Object(dump, o["path"].get<std::string>() + "/Cap");
        ASSERT_NE(cap, nullptr) << o["path"];
        ASSERT_TRUE(cap->contains("rect")) << o["path"];
        pops.push_back(Middle((*cap)["rect"]));
    }
    // At least four are needed: two for the press and slide, the rest for the clicks.
    ASSERT_GT(pops.size(), 3u);

    // The second launch goes straight to the menu: consent is stored.
    std::string play = "wait 5.1\nexpect scene MainMenu\n" + toBoard;
    play += "press " + pops[0] + "\n";  // a held finger slides over the next one
    play += "slide " + pops[1] + "\nrelease\n";
    for (size_t i = 2; i < pops.size(); ++i) play += "click " + pops[i] + "\n";
    // The panel opens with a delay, so it is checked both at once and after 1.5 seconds. The
    // partial run waits as long, so its closed panel is not just a late one.
    play +=
        "expect active Canvas/CompletePanel false\n"
        "wait 1.5\n"
        "expect active Canvas/CompletePanel true\n";
    RunResult r = RunScript(play);
    EXPECT_EQ(r.status, 0) << r.err;
    // Without the last pop the board is not complete.
    RunResult partial = RunScript("wait 5.1\n" + toBoard + "click " + pops[0] +
                                  "\nwait 1.5\nexpect active Canvas/CompletePanel false\n");
    EXPECT_EQ(partial.status, 0) << partial.err;
}
