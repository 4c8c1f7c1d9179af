/*
 * Turns the program's arguments into a CommandLine, or into one message saying what is wrong.
 * Parse walks the words from left to right; options fill fields, while the commands `prefs`,
 * `notifications`, `export` and `import` must end the line, so options have to stand before them.
 * The words after `prefs` go to ParsePrefsCommand, which checks their number, the key and the
 * value before handing them back as text. Nothing is carried out here.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/services/Utf8.h"

namespace {
// The number must fill the whole string: "12x" stops at the x and fails, and so do "+5" and " 5",
// since from_chars takes neither a plus sign nor leading spaces. A value too large for long long
// fails through `ec`. After a failure `out` may still have been changed, as "12x" leaves 12 in it.
bool ParseLong(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
const char* kPrefsForms = "'list', 'get KEY', 'set KEY INT' or 'set-string KEY TEXT'";

// Words after "prefs": the command into `out`, or what is wrong with them.
std::string ParsePrefsCommand(const std::vector<std::string>& w, std::vector<std::string>& out) {
    if (w.empty()) return std::string("prefs needs ") + kPrefsForms;
    const std::string& sub = w[0];
    // The exact number of words the command takes, its own name included; 0 marks an unknown
    // command.
    size_t want = sub == "list"                           ? 1
                  : sub == "get"                          ? 2
                  : (sub == "set" || sub == "set-string") ? 3
                                                          : 0;
    if (want == 0) return fmt::format("prefs needs {}, not '{}'", kPrefsForms, sub);
    if (w.size() < want) {
        if (sub == "get") return "prefs get needs a KEY";
        return fmt::format("prefs {} needs KEY {}", sub, sub == "set" ? "INT" : "TEXT");
    }
    // `want` is also the index of the first surplus word: for "get a b" it is 2, and w[2] is "b".
    if (w.size() > want) return "unexpected argument after the prefs command: '" + w[want] + "'";
    if (want >= 2) {
        std::string problem = CommandLine::CheckPrefKey(w[1]);
        if (!problem.empty()) return "prefs " + sub + ": " + problem;
    }
    long long n = 0;
    // The range test follows a successful parse, so 2147483648 is read without trouble and then
    // refused as one above INT_MAX.
    if (sub == "set" && (!ParseLong(w[2], n) || n < INT_MIN || n > INT_MAX))
        return fmt::format("prefs set needs a whole number from {} to {}, not '{}'", INT_MIN,
                           INT_MAX, w[2]);
    if (sub == "set-string" && !IsValidUtf8(w[2])) return "prefs set-string needs UTF-8 TEXT";
    // Assigned only after every check has passed, so a refused command leaves `out` as it was. The
    // number stays text here.
    out = w;
    return "";
}
}  // namespace

// A key the store and its listing can carry: some text, no control characters.
std::string CommandLine::CheckPrefKey(const std::string& key) {
    if (key.empty()) return "the KEY must not be empty";
    if (!IsValidUtf8(key)) return "the KEY must be UTF-8 text";
    // Unsigned matters: where char is signed, the bytes of a non-ASCII letter would be negative,
    // fall below 0x20 and be refused.
    for (unsigned char ch : key)
        if (ch < 0x20 || ch == 0x7F) return "the KEY must not hold control characters";
    return "";
}

std::string CommandLine::Usage() {
    return "usage: popstack [--headless] [--data-dir DIR] [--config FILE] [--script FILE] "
           "[--seed N] [--window WxH] [--frames N] [--open-notification ID] "
           "[--trace-prefs FILE] [--help] [--version]\n"
           "       popstack [--data-dir DIR] prefs list | get KEY | set KEY INT | set-string KEY "
           "TEXT\n"
           "       popstack [--data-dir DIR] notifications list\n"
           "       popstack [--data-dir DIR] export FILE | import FILE\n";
}

// A repeated option overwrites the earlier value. `--help` and `--version` only set their flags,
// so a bad argument after them still fails the whole parse.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string* error) {
    CommandLine c;
    // Returning nullopt drops the half-filled `c`, so a caller never sees part of a refused
    // command line. `error` may be null.
    auto fail = [&](const std::string& m) -> std::optional<CommandLine> {
        if (error) *error = m;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves `i` past it, so the loop does not
        // read it again as an option. An empty word counts as missing. The word is not examined
        // otherwise: one that begins with dashes is taken too.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return fail("--data-dir needs a directory");
        } else if (a == "--config") {
            if (!value(c.configFile)) return fail("--config needs a file");
        } else if (a == "--trace-prefs") {
            if (!value(c.tracePrefsFile)) return fail("--trace-prefs needs a file");
        } else if (a == "--script") {
            if (!value(c.scriptFile)) return fail("--script needs a file");
        } else if (a == "--seed") {
            std::string v;
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 0)
                return fail("--seed needs a whole number of 0 or more");
            c.seed = (unsigned long long)n;
        } else if (a == "--frames") {
            std::string v;
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 1)
                return fail("--frames needs a whole number of 1 or more");
            c.frames = (long)n;
        } else if (a == "--window") {
            std::string v;
            if (!value(v)) return fail("--window needs a size such as 540x960");
            // "540x960" splits at index 3 into 540 and 960. Only the first x splits, so
            // "540x960x2" leaves "960x2", which ParseLong refuses; "x960" fails on its empty
            // width.
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                !ParseLong(v.substr(x + 1), h) || w < 100 || h < 100 || w > 8000 || h > 8000)
                return fail("--window needs a size such as 540x960 (each side 100 to 8000)");
            c.windowWidth = (int)w;
            c.windowGiven = true;
            c.windowHeight = (int)h;
        } else if (a == "--open-notification") {
            std::string v;
            long long n = 0;
            // Negative identifiers are allowed; the bounds keep the cast to int below from
            // changing the value.
            if (!value(v) || !ParseLong(v, n) || n < INT32_MIN || n > INT32_MAX)
                return fail("--open-notification needs a notification identifier (a whole number)");
            c.openNotification = (int)n;
        } else if (a == "notifications") {
            if (i + 1 >= args.size() || args[i + 1] != "list")
                return fail("notifications needs 'list'");
            ++i;
            c.notificationsCommand = "list";
            // Any further word is an error, even a valid option, so `--data-dir` has to come
            // before the command.
            if (i + 1 < args.size())
                return fail("unexpected argument after the notifications command: '" + args[i + 1] +
                            "'");
        } else if (a == "export" || a == "import") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return fail(a + " needs a FILE");
            c.progressCommand = a;
            c.progressFile = args[++i];
            if (i + 1 < args.size())
                return fail("unexpected argument after the " + a + " command: '" + args[i + 1] +
                            "'");
        } else if (a == "prefs") {
            // The remaining words go over unread by this loop, so `prefs set-string name --help`
            // stores the text "--help" in the command instead of asking for help.
            std::vector<std::string> rest(args.begin() + (long)i + 1, args.end());
            std::string problem = ParsePrefsCommand(rest, c.prefsCommand);
            if (!problem.empty()) return fail(problem);
            // ParsePrefsCommand has dealt with all the remaining words; going on would read them
            // again as options.
            break;
        } else {
            return fail("unknown option: '" + a + "'");
        }
    }
    return c;
}
