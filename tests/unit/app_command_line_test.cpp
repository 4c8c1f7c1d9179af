/*
 * Table tests for the command line's prefs, export and import commands and for the UTF-8 check.
 * Check parses each row's arguments, then either compares the words the parser kept, taken out by
 * the read function it is given, or looks for part of the error message. The rows are parsed and
 * no command is carried out.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/services/Utf8.h"

// The prefs commands as the command line reads them, and the UTF-8 check behind them.
namespace {
// One type serves accepted and refused lines, told apart by whether command is empty. A refused
// row needs a real problem text, since an empty one would be found in any message.
struct PrefsCase {
    std::vector<std::string> args;
    std::vector<std::string> command;  // empty when the line is refused
    const char* problem;               // a part of the message when refused
};

// Each line parses to the command `read` takes from it, or is refused with the problem.
template <size_t N, class Read>
void Check(const PrefsCase (&cases)[N], Read read) {
    for (const PrefsCase& c : cases) {
        std::string error;
        auto parsed = CommandLine::Parse(c.args, &error);
        // PrintToString quotes and escapes each argument, so an empty one or a line break stays
        // visible when a row fails.
        std::string line = ::testing::PrintToString(c.args);
        if (c.command.empty()) {
            EXPECT_FALSE(parsed) << line;
            EXPECT_NE(error.find(c.problem), std::string::npos) << line << ": " << error;
        } else {
            // ASSERT leaves Check at once, because *parsed must not be read without a result. The
            // rows after it are then not run.
            ASSERT_TRUE(parsed) << line << ": " << error;
            EXPECT_EQ(read(*parsed), c.command) << line;
        }
    }
}

TEST(CommandLineTest, PrefsCommandsAreCheckedBeforeTheStoreIsOpened) {
    // 2147483647 is the largest 32-bit int and passes; one more is refused. A TEXT is freer than a
    // KEY: it may be empty or look like an option, such as "--headless", and is kept as typed, but
    // it too must be UTF-8. In "Mai\xe9nMenu" the byte E9 opens a three-byte character and the n
    // after it cannot continue one.
    const PrefsCase cases[] = {
        {{"prefs", "list"}, {"list"}, ""},
        {{"--data-dir", "saves/x", "prefs", "get", "coins"}, {"get", "coins"}, ""},
        {{"prefs", "set", "coins", "120"}, {"set", "coins", "120"}, ""},
        {{"prefs", "set", "coins", "-5"}, {"set", "coins", "-5"}, ""},
        {{"prefs", "set", "coins", "2147483647"}, {"set", "coins", "2147483647"}, ""},
        {{"prefs", "set-string", "name", "two words"}, {"set-string", "name", "two words"}, ""},
        {{"prefs", "set-string", "name", ""}, {"set-string", "name", ""}, ""},
        {{"prefs", "set-string", "name", "--headless"}, {"set-string", "name", "--headless"}, ""},
        {{"prefs"}, {}, "prefs needs 'list', 'get KEY', 'set KEY INT' or 'set-string KEY TEXT'"},
        {{"prefs", "drop"}, {}, "not 'drop'"},
        {{"prefs", "get"}, {}, "prefs get needs a KEY"},
        {{"prefs", "set", "coins"}, {}, "prefs set needs KEY INT"},
        {{"prefs", "set-string", "name"}, {}, "prefs set-string needs KEY TEXT"},
        {{"prefs", "set", "coins", "12x"}, {}, "whole number from -2147483648 to 2147483647"},
        {{"prefs", "set", "coins", "1.5"}, {}, "not '1.5'"},
        {{"prefs", "set", "coins", ""}, {}, "whole number"},
        {{"prefs", "set", "coins", "2147483648"}, {}, "whole number"},
        {{"prefs", "set", "", "1"}, {}, "the KEY must not be empty"},
        {{"prefs", "set", "co\nins", "1"}, {}, "the KEY must not hold control characters"},
        {{"prefs", "get", "\xff"}, {}, "the KEY must be UTF-8 text"},
        {{"prefs", "set-string", "name", "Mai\xe9nMenu"}, {}, "prefs set-string needs UTF-8 TEXT"},
        {{"prefs", "list", "extra"}, {}, "unexpected argument after the prefs command: 'extra'"},
        {{"prefs", "set", "coins", "1", "2"}, {}, "unexpected argument"},
    };
    // prefsCommand holds the words after prefs in the order given, without earlier options such as
    // --data-dir.
    Check(cases, [](const CommandLine& parsed) { return parsed.prefsCommand; });
}

TEST(CommandLineTest, ExportAndImportTakeOneFile) {
    // An empty FILE is refused with the same message as a missing one.
    const PrefsCase cases[] = {
        {{"export", "progress.json"}, {"export", "progress.json"}, ""},
        {{"--data-dir", "d", "import", "in.json"}, {"import", "in.json"}, ""},
        {{"export"}, {}, "export needs a FILE"},
        {{"import", ""}, {}, "import needs a FILE"},
        {{"import", "a.json", "b.json"}, {}, "unexpected argument after the import command"},
    };
    Check(cases, [](const CommandLine& parsed) {
        // The parser keeps the command and its file in two fields; they are joined here so that
        // Check can compare them like a prefs command.
        return std::vector<std::string>{parsed.progressCommand, parsed.progressFile};
    });
}

TEST(Utf8Test, StrayBytesAreFoundAndShownAsHex) {
    // Valid text comes back unchanged, and each byte that breaks the encoding turns into \x and
    // two capital hex digits. A NUL counts as valid, so a caller that cannot take one must look
    // for it separately; its row gives the length 6 because a plain literal would stop at the NUL.
    // "Main\xcd" is joined to "enu" at run time because in one literal the e would be read as a
    // further hex digit.
    struct Case {
        std::string text;
        bool valid;
        std::string shown;
    } cases[] = {
        {"", true, ""},
        {"MainMenu", true, "MainMenu"},
        {"Zoë 🎈", true, "Zoë 🎈"},
        {std::string("nul\0in", 6), true, std::string("nul\0in", 6)},
        // One flipped bit: the second 'M' of "MainMenu" becomes a lead byte without its tail.
        {std::string("Main\xcd") + "enu", false, "Main\\xCDenu"},
        {"\xff\xfe", false, "\\xFF\\xFE"},
        {"\xc0\xaf", false, "\\xC0\\xAF"},                    // overlong '/'
        {"\xed\xa0\x80", false, "\\xED\\xA0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"ok\xe2\x82", false, "ok\\xE2\\x82"},                // cut short at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.shown;
        EXPECT_EQ(EscapeInvalidUtf8(c.text), c.shown);
    }
}
}  // namespace
