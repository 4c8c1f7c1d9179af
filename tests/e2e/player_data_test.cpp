/*
 * Deletes, exports and imports a player's data through the game and its command line, then checks
 * what is left on disk. Prefs and Notifications read the stores back as JSON, so a test can
 * compare a whole store and notice a key that is missing or left over. Values are seeded before
 * the step under test, because an untouched store can only be told from an emptied one if it held
 * something. Write supplies the import files from inside the same data directory.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/E2E.h"

namespace fs = std::filesystem;

// The player's data in the player's hands: deleting it from the settings screen, and taking
// the progress to a file and back.
class PlayerDataE2ETest : public E2ETest {
protected:
    // Takes the directory as an argument because the import tests compare the test's own store
    // with a second one.
    nlohmann::json Prefs(const std::string& dir) {
        RunResult r = Run("--data-dir '" + dir + "' prefs list");
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    nlohmann::json Notifications() {
        RunResult r = Run("--data-dir '" + dataDir + "' notifications list");
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dataDir + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed on. Writing a std::string keeps a NUL inside the text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Starts from the main menu, so it is appended after ToMenu().
    static std::string OpenSettings() {
        return "wait 1\n"
               "click @MainMenu.OpenSettings\n"
               "wait 0.6\n"
               "expect scene SettingsScene\n";
    }
};

TEST_F(PlayerDataE2ETest, DeleteMyDataAsksFirstThenStartsAgainAsANewPlayer) {
    // A known value to watch: it must survive Escape and Keep, and be gone after Delete.
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set coins 4321").status, 0);
    // Something else of ours in the cache directory stays.
    const std::string cache = dataDir + "/.xdg/cache/popstack";
    // A file in a subdirectory of the cache, to show that deleting does not clear the whole cache
    // directory.
    fs::create_directories(cache + "/web-deps");
    std::ofstream(cache + "/web-deps/keep") << "kept";
    // The question is opened three times. Escape and Keep must each leave coins at 4321, and only
    // Delete leads to CCPAScene with coins unset.
    RunResult r = RunScript(ToMenu() + OpenSettings() +
                            "click Canvas/DeleteData\n"
                            "wait 0.3\n"
                            "expect active Canvas/DeleteConfirm true\n"
                            // Escape answers the question, not the screen.
                            "key escape\n"
                            "wait 0.3\n"
                            "expect active Canvas/DeleteConfirm false\n"
                            "expect scene SettingsScene\n"
                            "click Canvas/DeleteData\n"
                            "wait 0.3\n"
                            "click Canvas/DeleteConfirm/Card/Keep\n"
                            "wait 0.3\n"
                            "expect pref coins 4321\n"
                            "click Canvas/DeleteData\n"
                            "wait 0.3\n"
                            "screenshot confirm.png\n"
                            "click Canvas/DeleteConfirm/Card/Delete\n"
                            "wait 6\n"
                            "expect scene CCPAScene\n"
                            "expect pref coins (unset)\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The script saw the running game's values; this reads the store after the game has ended, so
    // a value written back on the way out would show.
    nlohmann::json prefs = Prefs(dataDir);
    EXPECT_FALSE(prefs.contains("coins")) << prefs.dump();
    EXPECT_FALSE(prefs.contains("isCCPA_GDPR")) << prefs.dump();
    EXPECT_TRUE(Notifications().empty()) << Notifications().dump();
    EXPECT_FALSE(fs::exists(dataDir + "/analytics.jsonl"));
    EXPECT_TRUE(fs::exists(cache + "/web-deps/keep"));
    // The web-deps directory has no extension and passes; a leftover such as x.json would fail
    // with ".json".
    for (const auto& e : fs::directory_iterator(cache))
        EXPECT_EQ(e.path().extension(), "") << e.path() << " was left";
    // The size only shows that a picture was written, not what is in it.
    EXPECT_GT(fs::file_size(dataDir + "/confirm.png"), 1000u);
}

TEST_F(PlayerDataE2ETest, AnExportOfAPlayedStoreImportsIntoAFreshDirectoryAsItWas) {
    // Playing first fills the store with the game's own keys, so the export is not tested on
    // seeded values alone.
    RunResult played = RunScript(ToMenu() + OpenSettings() + "key escape\nwait 0.5\n");
    ASSERT_EQ(played.status, 0) << played.err;
    // The quotes and the letter outside ASCII must survive the escaping on the way out and the
    // parsing on the way in.
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set-string PlayerName 'Zoë \"Z\"'").status,
              0);
    nlohmann::json before = Prefs(dataDir);
    // Two nearly empty stores would compare equal too easily, so more than three keys are required
    // before going on.
    ASSERT_GT(before.size(), 3u) << before.dump();

    const std::string file = dataDir + "/progress.json";
    RunResult out = Run("--data-dir '" + dataDir + "' export '" + file + "'");
    ASSERT_EQ(out.status, 0) << out.err;
    // The test does not create this directory; the import has to cope with its absence.
    const std::string fresh = dataDir + "/fresh";
    RunResult in = Run("--data-dir '" + fresh + "' import '" + file + "'");
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(Prefs(fresh), before);

    // An import takes the place of what was there: a key the export does not hold goes.
    ASSERT_EQ(Run("--data-dir '" + fresh + "' prefs set Extra 7").status, 0);
    // Extra is in the store but not in the file, so merging the two would leave it behind and the
    // comparison would fail.
    ASSERT_EQ(Run("--data-dir '" + fresh + "' import '" + file + "'").status, 0);
    EXPECT_EQ(Prefs(fresh), before);
}

TEST_F(PlayerDataE2ETest, ImportRefusesWhatIsNotAnExportAndChangesNothing) {
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set coins 99").status, 0);
    // A correct beginning that each case finishes in its own way, so the refusal comes from the
    // fault named and not from the format or application.
    const std::string head = R"({"popstackExport": 1, "application": "org.popstack.game", )";
    // The text is a std::string because a plain C string would end at the NUL of the case that
    // holds one.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "coins = 5"},
        {"text after the document", head + R"("prefs": {}} and more)"},
        {"a NUL", head + std::string(R"("prefs": {)") + '\0' + "}}"},
        {"an array", "[1, 2]"},
        {"another application",
         R"({"popstackExport": 1, "application": "org.other.game", "prefs": {}})"},
        {"another format",
         R"({"popstackExport": 2, "application": "org.popstack.game", "prefs": {}})"},
        {"no format", R"({"application": "org.popstack.game", "prefs": {}})"},
        {"an extra member", head + R"("prefs": {}, "coins": 5})"},
        {"prefs not an object", head + R"("prefs": [1]})"},
        {"a whole number too large", head + R"("prefs": {"coins": {"int": 2147483648}}})"},
        {"a whole number as text", head + R"("prefs": {"coins": {"int": "5"}}})"},
        {"a float too large", head + R"("prefs": {"v": {"float": 1e300}}})"},
        {"two types", head + R"("prefs": {"coins": {"int": 1, "string": "x"}}})"},
        {"an unknown type", head + R"("prefs": {"coins": {"bool": true}}})"},
        {"bad hexadecimal", head + R"("prefs": {"s": {"bytes": "zz"}}})"},
        {"an empty key", head + R"("prefs": {"": {"int": 1}}})"},
        {"a control character in a key", head + R"("prefs": {"a\nb": {"int": 1}}})"},
        {"too large",
         head + R"("prefs": {"s": {"string": ")" + std::string(1100000, 'x') + "\"}}}"},
    };
    // The number cases lie outside their types: 2147483648 is one more than the largest 32-bit
    // int, and 1e300 is far beyond a float's limit of about 3.4e38.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("case.json", c.text);
        RunResult r = Run("--data-dir '" + dataDir + "' import '" + path + "'");
        // Status 2 stands for refused input; an export that cannot be written ends with 1.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("is not a PopStack export"), std::string::npos) << r.err;
        // Comparing the whole store also catches an import that stored some keys before it reached
        // the bad one.
        EXPECT_EQ(Prefs(dataDir), nlohmann::json({{"coins", 99}}));
    }
    // A path with nothing there, and one that exists but is a directory.
    for (const std::string& path : {dataDir + "/missing.json", dataDir}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Run("--data-dir '" + dataDir + "' import '" + path + "'").status, 2);
    }
    // Nothing is created for a refused file either.
    const std::string none = dataDir + "/none";
    // "{}" is valid JSON without any of the required members, and the data directory does not
    // exist yet. The refusal has to come before a store is made.
    EXPECT_EQ(Run("--data-dir '" + none + "' import '" + Write("x.json", "{}") + "'").status, 2);
    EXPECT_FALSE(fs::exists(none + "/prefs.sqlite"));
}

TEST_F(PlayerDataE2ETest, AnExportThatCannotBeWrittenFailsAndLeavesNoFile) {
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set coins 5").status, 0);
    // The directories above the target do not exist.
    RunResult r = Run("--data-dir '" + dataDir + "' export '" + dataDir + "/no/such/dir/x.json'");
    EXPECT_EQ(r.status, 1);
    // Here the target exists but is a directory, so the export cannot take its name.
    r = Run("--data-dir '" + dataDir + "' export '" + dataDir + "'");
    EXPECT_EQ(r.status, 1);
    for (const auto& e : fs::directory_iterator(dataDir))
        EXPECT_EQ(e.path().filename().string().find(".part-"), std::string::npos);
}
