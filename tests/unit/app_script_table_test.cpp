/*
 * Hands script text to ScriptRunner::Parse and compares the error it gives, if any, with the
 * expected one, so bad lines are caught before anything runs. One test goes on to run what it
 * parsed, and the last holds the usage text against the README. The command table is reached
 * through static calls, so tests in one process share it: the fixture registers the feature
 * commands before each test, and commands added by a test have to be removed again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptFeatures.h"
#include "app/ScriptRunner.h"

// The one table of script commands: what a script may say, what is refused when it is read,
// and the usage the README shows.
namespace {
struct ParseCase {
    const char* line;
    const char* problem;  // "" when the line is well formed, else a part of the message
};

class ScriptTableTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFeatureScriptCommands(); }
    // A refusal that left the error empty would look like success here, so callers depend on Parse
    // filling it in whenever it returns nothing.
    static std::string Problem(const std::string& text) {
        std::string error;
        auto parsed = ScriptRunner::Parse(text, &error);
        return parsed ? "" : error;
    }
};

TEST_F(ScriptTableTest, EachLineIsCheckedWhenTheScriptIsRead) {
    // Limits are tried on both sides: 540 960 is accepted while 541 or 961 is not, so the far
    // edges still count as inside. Two words after click are read as a point, which is why "10
    // ten" gets the coordinate message. The clock limit is 100 mean years of 365.2425 days:
    // 36524.25 * 86400 = 3155695200 seconds.
    const ParseCase cases[] = {
        {"wait 1.5", ""},
        {"wait soon", "wait needs a number of seconds"},
        {"wait -1", "wait needs a number of seconds"},
        // A wait is at most a day of game time; beyond that frames would run for minutes, and
        // huge numbers once wrapped the frame count to nothing.
        {"wait 86400", ""},
        {"wait 86400.5", "wait needs a number of seconds from 0 to 86400"},
        {"wait 1000000", "from 0 to 86400"},
        {"wait 1e308", "from 0 to 86400"},
        {"wait inf", "from 0 to 86400"},
        {"wait nan", "from 0 to 86400"},
        {"wait 0x10", "from 0 to 86400"},
        {"wait +5", "from 0 to 86400"},
        {"click Canvas/Panel/Agree", ""},
        {"click @CCPA.OnAgreeButtonClick", ""},
        {"click \"Canvas/Two words\"", ""},
        {"click 270 480", ""},
        {"click 0 0", ""},
        {"click 540 960", ""},
        {"click 270.5 10.25", ""},
        {"click 541 480", "X from 0 to 540 and Y from 0 to 960"},
        {"click 270 961", "X from 0 to 540"},
        {"click -1 10", "X from 0 to 540"},
        {"click 10 ten", "X from 0 to 540"},
        {"click", "click needs a TARGET or a design point X Y"},
        {"click 1 2 3", "click needs a TARGET or a design point X Y"},
        {"press 100 200", ""},
        {"press", "press needs a TARGET"},
        {"slide 100 900", ""},
        {"slide Canvas/Knob", ""},
        {"slide 100 1000", "slide X Y needs"},
        {"release", ""},
        {"release now", "release takes nothing"},
        {"key space", ""},
        {"key hyper", "key needs a key name"},
        {"clock +60", ""},
        {"clock 2026-12-23T09:00:00", ""},
        {"clock +soon", "clock +SECONDS needs a number"},
        // One step of the wall clock is at most a hundred years.
        {"clock +3155695200", ""},
        {"clock +3155695201", "from 0 to 3155695200 (100 years)"},
        {"clock +1e308", "from 0 to 3155695200"},
        {"clock +9.3e18", "from 0 to 3155695200"},
        {"clock +-5", "from 0 to 3155695200"},
        {"clock +nan", "from 0 to 3155695200"},
        {"clock tomorrow", "clock needs +SECONDS or a local time"},
        {"expect scene MainMenu", ""},
        {"expect scene", "expect scene needs a scene name"},
        {"expect pref coins 10", ""},
        {"expect pref coins", "expect pref needs KEY VALUE"},
        {"expect text Canvas/Title Hello there", ""},
        {"expect active Canvas/Panel maybe", "expect active needs TARGET true|false"},
        {"expect weather sunny", "unknown expectation 'weather'"},
        {"expect", "expect needs what to check"},
        {"dump", ""},
        {"dump a.json b.json", "dump takes at most a file name"},
        {"screenshot", "screenshot needs a file name"},
        {"ad fill mediation off", ""},
        {"ad show rewarded", ""},
        {"ad show popup", "ad needs: fill"},
        {"ad", "ad needs: fill"},
        {"expect ad banner", ""},
        {"expect ad popup", "expect ad needs none|interstitial|rewarded|banner"},
        {"expect reward granted", ""},
        {"expect reward maybe", "expect reward needs granted|none"},
        {"jump 3", "unknown command 'jump' (commands: wait, click, press, slide, release"},
        {"click \"unterminated", "unterminated quote"},
    };
    for (const ParseCase& c : cases) {
        std::string problem = Problem(std::string("# a comment\n\n") + c.line + "\n");
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "") << c.line;
        } else {
            EXPECT_NE(problem.find("line 3: "), std::string::npos) << c.line << ": " << problem;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.line << ": " << problem;
        }
    }
}

TEST_F(ScriptTableTest, ParsedLinesKeepTheirNumbersAndWords) {
    std::string error;
    auto parsed = ScriptRunner::Parse("wait 1\n  # nothing\nclick 12 34   # tap\n", &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[1].line, 3);
    EXPECT_EQ((*parsed)[1].words, (std::vector<std::string>{"click", "12", "34"}));
}

TEST_F(ScriptTableTest, AFeatureCommandIsCheckedRunAndListed) {
    int runs = 0;
    // This form carries the name, the usage rows, a check made while parsing and the action made
    // by Run. The action refers to the local runs, so the command must leave the table before this
    // test returns.
    ScriptRunner::AddCommand(
        ScriptRunner::Verb{"lamp",
                           {{"lamp on|off", "switch the test lamp"}},
                           [](const ScriptRunner::Command& c) -> std::string {
                               // argc leaves out the verb: "lamp on" has two words and an argc of
                               // 1. Testing it first also guards the read of words[1].
                               return c.argc() == 1 && (c.words[1] == "on" || c.words[1] == "off")
                                          ? ""
                                          : "lamp needs on|off";
                           },
                           [&](const ScriptRunner::Command&, ScriptRunner&, std::string*) {
                               ++runs;
                               return true;
                           }});
    // The older form: the words are the command's own business when it runs.
    ScriptRunner::AddCommand(
        "bell", [&](const ScriptRunner::Command& c, ScriptRunner&, std::string* failure) {
            if (c.argc() == 0) return true;
            *failure = "bell rings alone";
            return false;
        });
    EXPECT_NE(Problem("lamp dim\n").find("lamp needs on|off"), std::string::npos);
    std::string error;
    // All three lines parse, though "bell twice" is bound to fail: bell came without a parse
    // check, so its refusal has to come from Run.
    auto parsed = ScriptRunner::Parse("lamp on\nbell\nbell twice\n", &error);
    ASSERT_TRUE(parsed) << error;
    std::ostringstream out, err;
    ScriptRunner runner({[] {}, nullptr}, out, err);
    EXPECT_EQ(runner.Run(*parsed), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(err.str().find("line 3: bell twice: bell rings alone"), std::string::npos)
        << err.str();
    std::string usage = ScriptRunner::Usage();
    EXPECT_NE(usage.find("lamp on|off                     switch the test lamp\n"),
              std::string::npos)
        << usage;
    // A command added without usage rows is still listed, as its name followed by dots.
    EXPECT_NE(usage.find("bell ...\n"), std::string::npos) << usage;
    ScriptRunner::RemoveCommand("lamp");
    ScriptRunner::RemoveCommand("bell");
    EXPECT_NE(Problem("bell\n").find("unknown command 'bell'"), std::string::npos);
}

// The README's list of script commands is the table's usage, line for line.
TEST_F(ScriptTableTest, ReadmeListsEveryCommandOfTheTable) {
    // A README that can't be opened leaves the text empty, and the search for the marker then
    // fails the test.
    std::ifstream f(std::string(POPSTACK_SOURCE_DIR) + "/README.md");
    std::stringstream ss;
    ss << f.rdbuf();
    std::string readme = ss.str();
    // The marker takes in the line break after the fence, so the compared text starts at the first
    // usage row.
    const std::string open = "<!-- script commands -->\n```\n";
    auto start = readme.find(open);
    ASSERT_NE(start, std::string::npos) << "README has no script command list";
    start += open.size();
    auto end = readme.find("```", start);
    ASSERT_NE(end, std::string::npos);
    // The slice keeps the line break before the closing fence, so the usage must end with one too.
    EXPECT_EQ(readme.substr(start, end - start), ScriptRunner::Usage());
}
}  // namespace
