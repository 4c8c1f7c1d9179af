// The built-in expectations: the scene, a stored value, a label's text, an object's state.
#include <fmt/format.h>

#include <cmath>

#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/services/Services.h"

namespace {
using Command = ScriptRunner::Command;

// An object's own label comes first, then one among its children, so a script can name a button
// and read its caption. An object without either reads as "(no label)", which then shows in the
// failure message.
std::string TextOf(GameObject* o) {
    if (auto* t = o->GetComponent<Text>()) return t->text();
    if (auto* t = o->GetComponentInChildren<Text>(true)) return t->text();
    return "(no label)";
}

// Whether a stored value reads as `expected`, and how it reads.
bool PrefMatches(const std::optional<PrefStore::Value>& value, const std::string& expected,
                 std::string& found) {
    // Set before anything is looked up, so that a missing value is reported as "(unset)"; that is
    // also the word a script writes to expect none.
    found = "(unset)";
    if (!value) return expected == "(unset)";
    // Whole numbers are compared as text: a stored 7 matches "7" but neither "07" nor "7.0".
    if (auto* i = std::get_if<int>(&*value)) {
        found = std::to_string(*i);
        return found == expected;
    }
    if (auto* f = std::get_if<float>(&*value)) {
        found = fmt::format("{}", *f);
        try {
            // Compared as numbers with a margin, since a float seldom equals the decimal in the
            // script: 0.1 is stored as about 0.1000000015, which is well within 0.0001 of it.
            return std::abs(std::stod(expected) - *f) < 1e-4;
        } catch (...) {
            // stod throws on text that is no number, so a stored float does not match "abc" or
            // "(unset)".
            return false;
        }
    }
    // Text is the kind left after int and float, and has to match exactly.
    found = std::get<std::string>(*value);
    return found == expected;
}

void AddScene() {
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "scene",
        {{"expect scene NAME", ""}},
        [](const Command& c) -> std::string {
            // argc() leaves out `expect` but counts `scene`, so a full line has two and the name
            // is words[2].
            return c.argc() == 2 ? "" : "expect scene needs a scene name";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            std::string now = SceneManager::GetActiveScene().name;
            if (now == c.words[2]) return true;
            *failure = fmt::format("expected scene '{}', found '{}'", c.words[2], now);
            return false;
        }});
}

void AddPref() {
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "pref",
        {{"expect pref KEY VALUE", "VALUE \"(unset)\" expects no stored value"}},
        [](const Command& c) -> std::string {
            // At least three, not exactly three, because the value may hold spaces: `expect pref
            // name Ann Lee` has four.
            return c.argc() >= 3 ? "" : "expect pref needs KEY VALUE";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            // Takes the value from words[3] to the end of the line.
            std::string expected = c.rest(3), found;
            if (PrefMatches(Services::prefs().Get(c.words[2]), expected, found)) return true;
            *failure =
                fmt::format("expected pref {} = '{}', found '{}'", c.words[2], expected, found);
            return false;
        }});
}

void AddText() {
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "text",
        {{"expect text TARGET TEXT", ""}},
        [](const Command& c) -> std::string {
            // Two are enough, so TEXT may be left out.
            return c.argc() >= 2 ? "" : "expect text needs TARGET TEXT";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            GameObject* o = FindTarget(c.words[2]);
            std::string expected = c.rest(3);
            // A missing object becomes a text of its own, so the failure message tells it apart
            // from an object without a label.
            std::string found = o ? TextOf(o) : "(no such object)";
            if (found == expected) return true;
            *failure = fmt::format("expected text of '{}' to be '{}', found '{}'", c.words[2],
                                   expected, found);
            return false;
        }});
}

void AddActive() {
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "active",
        {{"expect active TARGET true|false", ""}},
        [](const Command& c) -> std::string {
            bool ok = c.argc() == 3 && (c.words[3] == "true" || c.words[3] == "false");
            return ok ? "" : "expect active needs TARGET true|false";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            GameObject* o = FindTarget(c.words[2]);
            // A missing object counts as not active, so `expect active X false` passes for it as
            // well. For a "@Class.Method" target this is the usual way to be false, as FindTarget
            // looks for active, interactable buttons there.
            bool active = o && o->activeInHierarchy();
            if (active == (c.words[3] == "true")) return true;
            *failure = fmt::format("expected '{}' active {}, found {}", c.words[2], c.words[3],
                                   o ? (active ? "true" : "false") : "no such object");
            return false;
        }});
}
}  // namespace

// Adds the four expectations to ScriptRunner's static table. They only read the game's state and
// run no frames.
void RegisterBuiltInExpectations() {
    AddScene();
    AddPref();
    AddText();
    AddActive();
}
