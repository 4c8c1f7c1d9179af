/*
 * Scripts are handled in two stages: Parse turns text into checked commands, and Run plays them
 * through the verbs registered in one process-wide pair of tables. Both stages look the verb up by
 * its first word, Parse to run its check and Run to call its action. "expect" is an ordinary
 * command that passes the whole line on to a second table, keyed by the second word. Both tables
 * are reached through T(), whose first call also registers the built-ins, so features can add
 * theirs at any point before the script is parsed.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "app/Utf8.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/services/WebRequest.h"
#endif

namespace {
struct Tables {
    std::vector<ScriptRunner::Verb> commands, expectations;
};

// Registering a built-in calls T() again, and the flag stops that inner call from registering a
// second time. Since AddCommand also comes through here, the built-ins are in place before a
// feature's verb is stored, so a feature that reuses a built-in name replaces it and not the other
// way round.
Tables& T() {
    static Tables t;
    static bool builtIns = false;
    if (!builtIns) {
        builtIns = true;  // first, so that the registration below finds the table
        RegisterBuiltInScriptCommands();
    }
    return t;
}

// The result points into the vector: adding or removing a verb may leave it dangling, so look it
// up again instead of keeping it.
const ScriptRunner::Verb* Find(const std::vector<ScriptRunner::Verb>& table,
                               const std::string& name) {
    for (const auto& v : table)
        if (v.name == name) return &v;
    return nullptr;
}

// Names stay unique, and a replaced verb keeps its position, so the order of the usage text and of
// the error lists doesn't change.
void Put(std::vector<ScriptRunner::Verb>& table, ScriptRunner::Verb v) {
    for (auto& old : table) {
        if (old.name == v.name) {
            old = std::move(v);
            return;
        }
    }
    table.push_back(std::move(v));
}

std::string Names(const std::vector<ScriptRunner::Verb>& table) {
    std::string out;
    for (const auto& v : table) out += (out.empty() ? "" : ", ") + v.name;
    return out;
}

// Quotes may open in the middle of a word, and a backslash escapes only inside them: ab"c d" is
// the one word abc d, and "a\"b" is a"b. An unquoted '#' ends the line even directly after a
// letter, so x#y gives just x.
std::vector<std::string> Split(const std::string& line, std::string* error) {
    std::vector<std::string> words;
    std::string cur;
    // An opening quote sets `any` although no character has been stored yet, which is how ""
    // becomes an empty word while a run of spaces yields nothing.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (quoted) {
            if (ch == '"') {
                quoted = false;
            } else if (ch == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else {
                cur += ch;
            }
        } else if (ch == '"') {
            quoted = true;
            any = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += ch;
            any = true;
        }
    }
    if (quoted && error) *error = "unterminated quote";
    if (any) words.push_back(cur);
    return words;
}

// What is wrong with a line, "" when the table knows it and its words pass the check.
std::string CheckLine(const ScriptRunner::Command& c) {
    // Needs at least one word; Parse skips blank and comment lines before it gets here.
    const std::string& verb = c.words[0];
    const ScriptRunner::Verb* v = Find(T().commands, verb);
    if (!v) return fmt::format("unknown command '{}' (commands: {})", verb, Names(T().commands));
    return v->check ? v->check(c) : "";
}

// The meanings line up in one column; a longer syntax keeps two spaces before its meaning.
std::string UsageLine(const ScriptRunner::Form& f) {
    // A syntax of 30 characters is padded to 32; one of 31 would leave a single space, so it takes
    // the branch with two fixed spaces and its meaning starts at column 33.
    constexpr size_t kColumn = 32;
    if (f.meaning.empty()) return f.syntax + "\n";
    if (f.syntax.size() + 2 > kColumn) return f.syntax + "  " + f.meaning + "\n";
    return fmt::format("{:<{}}{}\n", f.syntax, kColumn, f.meaning);
}
}  // namespace

// Quotes are not put back, so the word boundaries of the original line are lost. A `from` past the
// last word gives "".
std::string ScriptRunner::Command::rest(size_t from) const {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

void ScriptRunner::AddCommand(Verb verb) {
    Put(T().commands, std::move(verb));
}
void ScriptRunner::AddExpectation(Verb what) {
    Put(T().expectations, std::move(what));
}

// The empty check lets Parse accept any words after the verb, so a malformed line shows up only
// when Run reaches it.
void ScriptRunner::AddCommand(const std::string& verb, Extension e) {
    AddCommand(Verb{verb, {{verb + " ...", ""}}, {}, std::move(e)});
}
void ScriptRunner::AddExpectation(const std::string& what, Extension e) {
    AddExpectation(Verb{what, {{"expect " + what + " ...", ""}}, {}, std::move(e)});
}

// Leaves the expectations alone, and an unknown name changes nothing.
void ScriptRunner::RemoveCommand(const std::string& verb) {
    auto& table = T().commands;
    table.erase(
        std::remove_if(table.begin(), table.end(), [&](const Verb& v) { return v.name == verb; }),
        table.end());
}

std::string ScriptRunner::Usage() {
    std::string out;
    for (const Verb& v : T().commands) {
        // "expect" is one command whose forms are those of every expectation.
        const auto& verbs = v.name == "expect" ? T().expectations : std::vector<Verb>{v};
        // Here `verbs` is a temporary copy in either case, kept alive by the const reference until
        // the loops end.
        for (const Verb& each : verbs)
            for (const Form& f : each.usage) out += UsageLine(f);
    }
    return out;
}

// All or nothing: the first bad line ends the parse and no commands are returned, so a script with
// a typo never starts. Blank and comment lines count towards `n`, which keeps the reported number
// equal to the one an editor shows.
std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::Parse(const std::string& text,
                                                                      std::string* error) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string problem;
        Command c{n, Split(line, &problem)};
        if (problem.empty() && c.words.empty()) continue;
        if (problem.empty()) problem = CheckLine(c);
        if (!problem.empty()) {
            if (error) *error = fmt::format("line {}: {}", n, problem);
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

void ScriptRunner::Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        host_.frame();
#ifdef __EMSCRIPTEN__
        // The browser has the page between two frames: it draws, takes input and answers web
        // requests. The script, and game time, wait while requests in flight are answering.
        // (Only the script runner's calls can be suspended, so the waits stay here.)
        emscripten_sleep(0);
        while (WebClient::HoldsScript()) emscripten_sleep(5);
#endif
    }
}

// The verb is looked up again because the table can change between Parse and Run. Run catches the
// exception and counts it as a failure.
bool ScriptRunner::Execute(const Command& c, std::string* failure) {
    const Verb* v = Find(T().commands, c.words[0]);
    if (!v) throw std::runtime_error("unknown command '" + c.words[0] + "'");
    return v->run(c, *this, failure);
}

// A failed line doesn't stop the script: later commands still run, and an exception counts once,
// just like a returned false.
int ScriptRunner::Run(const std::vector<Command>& commands) {
    int failures = 0;
    for (const Command& c : commands) {
        std::string failure;
        bool ok = false;
        try {
            ok = Execute(c, &failure);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!ok) {
            ++failures;
            // The line as the terminal may show it: no escape sequence of the script acts.
            err_ << EscapeForTerminal(fmt::format("line {}: {}: {}", c.line, c.rest(0), failure))
                 << std::endl;
        }
    }
    return failures;
}

// "expect WHAT ...": the expectation table behind one command.
void RegisterExpectCommand() {
    // The usage list stays empty because Usage() prints the forms of the expectations in its
    // place. The check guarantees words[1] exists before the run function reads it.
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "expect",
        {},
        [](const ScriptRunner::Command& c) -> std::string {
            if (c.argc() < 1) return "expect needs what to check";
            const ScriptRunner::Verb* what = Find(T().expectations, c.words[1]);
            if (!what)
                return fmt::format("unknown expectation '{}' (expect {})", c.words[1],
                                   Names(T().expectations));
            return what->check ? what->check(c) : "";
        },
        [](const ScriptRunner::Command& c, ScriptRunner& runner, std::string* failure) {
            const ScriptRunner::Verb* what = Find(T().expectations, c.words[1]);
            if (!what) throw std::runtime_error("unknown expectation '" + c.words[1] + "'");
            return what->run(c, runner, failure);
        }});
}
