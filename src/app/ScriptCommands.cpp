// The built-in script commands other than the pointer and the expectations: time, keys, the
// wall clock, the scene dump and screenshots.
#include <fmt/format.h>

#include <cmath>

#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "app/Utf8.h"
#include "platform/engine/Input.h"
#include "platform/services/Clock.h"
#include "platform/services/RegularFile.h"
#include "platform/services/Services.h"

namespace {
using Command = ScriptRunner::Command;

// The longest single wait: a day of game time (5,184,000 frames, a few seconds of real time
// headless). Longer ones are a typing slip more often than a plan.
constexpr double kMaxWaitSeconds = 86400;
// The furthest one clock step may jump: a hundred years of 365.2425 days.
constexpr double kMaxClockStepSeconds = 3155695200;

// A plain decimal number of seconds from 0 to max (no sign, no hex, no inf or nan).
bool ParseSeconds(const std::string& s, double max, double& out) {
    // std::stod alone would also take leading spaces, "0x10" and "inf", so the characters are
    // limited first. The signs stay in the set for exponents such as "1e-3".
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    // A sign is refused only at the front, which leaves the one inside "1e-3" alone.
    if (s[0] == '+' || s[0] == '-') return false;
    try {
        size_t n = 0;
        out = std::stod(s, &n);
        // stod stops at the first character it cannot use: for "1.5.2" it reads 1.5 and sets n to
        // 3 of 5 characters, so the text is refused. A value above max is refused too, as "1e5" is
        // for a wait.
        return n == s.size() && std::isfinite(out) && out >= 0 && out <= max;
    } catch (...) {
        // stod throws when there is no number, as in "e5", and when the value does not fit a
        // double, as in "1e999"; both count as a bad number.
        return false;
    }
}

// Adds `wait`, which turns seconds into whole frames at 60 a second and runs them.
void AddWait() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "wait",
        {{"wait SECONDS", "advance game time"}},
        [](const Command& c) -> std::string {
            double s = 0;
            // argc() leaves out the command word itself, so one argument means words[1] and
            // nothing after it.
            if (c.argc() == 1 && ParseSeconds(c.words[1], kMaxWaitSeconds, s)) return "";
            return fmt::format("wait needs a number of seconds from 0 to {}", kMaxWaitSeconds);
        },
        [](const Command& c, ScriptRunner& runner, std::string*) {
            // Rounds to the nearest frame: 1.5 seconds gives 90 frames, 0.01 gives 0.6 and so 1
            // frame, and 0.008 gives 0.48 and so none. The limit in the check keeps the product at
            // or below 5,184,000.
            runner.Frames(std::llround(std::stod(c.words[1]) * 60.0));
            return true;
        }});
}

// Adds `key`, a press that lasts one frame. KeyFromName serves both check and action, so a name
// the check accepted gives the same key when the line runs.
void AddKey() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "key",
        {{"key NAME",
          "a key goes down (space, escape, return, tab, left/right/up/down, a letter, a digit)"}},
        [](const Command& c) -> std::string {
            if (c.argc() == 1 && KeyFromName(c.words[1]) != KeyCode::None) return "";
            return "key needs a key name (space, escape, return, tab, left, right, up, down, a "
                   "letter or a digit)";
        },
        [](const Command& c, ScriptRunner& runner, std::string*) {
            KeyCode k = KeyFromName(c.words[1]);
            Input::PressKey(k);
            // The frame has to lie between press and release, or no frame would run with the key
            // down. None follows the release, so the game goes on only with the next command that
            // runs frames.
            runner.Frames(1);
            Input::ReleaseKey(k);
            return true;
        }});
}

// Adds `clock`, which moves or sets the wall clock. It runs no frame, so game time stands still
// while the date changes.
void AddClock() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "clock",
        {{"clock +SECONDS | clock ISO", "move the wall clock forward, or set it (local time)"}},
        [](const Command& c) -> std::string {
            const std::string usage =
                "clock needs +SECONDS or a local time like 2026-12-23T09:00:00";
            if (c.argc() != 1) return usage;
            double s = 0;
            // A leading plus marks a step, anything else a date. The plus is cut off before
            // parsing because ParseSeconds refuses a sign: "+3600" is read as "3600".
            if (c.words[1][0] == '+') {
                if (ParseSeconds(c.words[1].substr(1), kMaxClockStepSeconds, s)) return "";
                return fmt::format(
                    "clock +SECONDS needs a number of seconds from 0 to {:.0f} "
                    "(100 years)",
                    kMaxClockStepSeconds);
            }
            return ParseIsoLocal(c.words[1]) ? "" : usage;
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            // A run may have no clock that can be moved, which shows only when the line runs, so
            // it is a failure and not a usage error.
            ManualClock* clock = Services::manualClock();
            if (!clock) {
                *failure = "the wall clock cannot be moved in this run";
                return false;
            }
            const std::string& w = c.words[1];
            if (w[0] != '+') {
                // Dereferenced without a test because the check has already parsed the same word.
                clock->Set(*ParseIsoLocal(w));
                return true;
            }
            // The check limits one step, but several steps add up, so the clock itself can still
            // refuse one.
            if (!clock->Advance(std::stod(w.substr(1)))) {
                *failure = "the wall clock cannot go past the end of year 9999";
                return false;
            }
            return true;
        }});
}

// A file name a command writes to: a NUL would cut it short (another file is written) and a
// control character is no name anyone means.
std::string FileNameProblem(const std::string& verb, const std::string& name) {
    if (name.empty()) return verb + " needs a file name";
    if (HoldsControlCharacter(name))
        return verb + ": the file name must not hold control characters";
    return "";
}

// Adds `dump`, which writes the scene's JSON to the runner's output or, given a name, to a file.
void AddDump() {
    ScriptRunner::AddCommand(
        ScriptRunner::Verb{"dump",
                           {{"dump [FILE]", "the scene tree as JSON, with screen rectangles"}},
                           [](const Command& c) -> std::string {
                               if (c.argc() > 1) return "dump takes at most a file name";
                               return c.argc() == 1 ? FileNameProblem("dump", c.words[1]) : "";
                           },
                           [](const Command& c, ScriptRunner& runner, std::string* failure) {
                               // The whole text, indented by two spaces, is built before any file
                               // is opened.
                               std::string json = DumpScene().dump(2);
                               if (c.argc() == 0) {
                                   runner.out() << json << std::endl;
                                   return true;
                               }
                               std::string why;
                               // WriteRegularFile puts its reason into `why`, which becomes the
                               // end of the failure message.
                               if (WriteRegularFile(c.words[1], json + "\n", &why)) return true;
                               *failure = "cannot write " + c.words[1] + ": " + why;
                               return false;
                           }});
}

// Adds `screenshot`. The picture is taken by a function the runner's host supplies, so this code
// needs no renderer of its own.
void AddScreenshot() {
    ScriptRunner::AddCommand(
        ScriptRunner::Verb{"screenshot",
                           {{"screenshot FILE.png", "the screen as the player sees it"}},
                           [](const Command& c) -> std::string {
                               if (c.argc() != 1) return "screenshot needs a file name";
                               return FileNameProblem("screenshot", c.words[1]);
                           },
                           [](const Command& c, ScriptRunner& runner, std::string* failure) {
                               const auto& shoot = runner.host().screenshot;
                               // Stays as the message when the host has no screenshot function;
                               // otherwise that function gets the string to put its own reason in.
                               std::string error = "no renderer";
                               if (shoot && shoot(c.words[1], &error)) return true;
                               *failure = "screenshot failed: " + error;
                               return false;
                           }});
}
}  // namespace

// Fills ScriptRunner's static tables, so no runner has to exist yet. The pointer commands and the
// expectations have their own registration functions, called from here.
void RegisterBuiltInScriptCommands() {
    AddWait();
    RegisterPointerScriptCommands();
    AddKey();
    AddClock();
    RegisterExpectCommand();
    RegisterBuiltInExpectations();
    AddDump();
    AddScreenshot();
}
