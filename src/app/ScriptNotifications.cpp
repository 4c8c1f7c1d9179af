/*
 * Gives scripts two expectations, `notification` and `toast`, and two commands, `notification tap`
 * and `load`. The expectations turn what they find into text, with "none" for nothing, and compare
 * it with the script's words. Scheduled and shown notifications come from NotificationStore, the
 * toast at the top from NotificationToast. The two commands run one frame after acting, so the
 * game has moved on before the next line; the expectations run none.
 */
#include "app/ScriptNotifications.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "app/ScriptRunner.h"
#include "platform/engine/SceneManager.h"
#include "platform/sim/NotificationStore.h"
#include "platform/sim/NotificationToast.h"

namespace {
// A notification identifier: a whole number that fits an int, and nothing else.
std::optional<int> ReadId(const std::string& s) {
    int id = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
    // from_chars skips no spaces and takes no plus sign, and it reports a number too large for an
    // int, such as 2147483648. Comparing p with the end refuses "12x", where it stops after the 2.
    // A minus sign is accepted.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return id;
}

// The form the checks use, where a bad identifier is an answer and not an exception.
bool IsId(const std::string& s) {
    return ReadId(s).has_value();
}

// The form the actions use: a bad identifier throws the usage text of the expectation that called.
int ParseId(const std::string& s, const char* usage) {
    if (auto id = ReadId(s)) return *id;
    throw std::runtime_error(usage);
}

NotificationStore& Store() {
    // The notification service is reached through a general interface, and only the simulated
    // store can be searched by identifier. With another service in place the cast gives null and
    // the line ends in an exception.
    auto* store = dynamic_cast<NotificationStore*>(&LocalNotifications::service());
    if (!store) throw std::runtime_error("this run has no notification stand-in");
    return *store;
}

// Compares the data that notification ID carries with the rest of the line. A mismatch returns
// false with *failure set, while a malformed line throws.
bool ExpectNotification(const ScriptRunner::Command& c, std::string* failure) {
    const char* usage = "expect notification needs ID DATA or ID none";
    if (c.words.size() < 4) throw std::runtime_error(usage);
    int id = ParseId(c.words[2], usage);
    // DATA runs from words[3] to the end of the line, so it may hold spaces.
    std::string want = c.rest(3);
    auto entry = Store().Find(id);
    // No entry reads as "none", so `ID none` needs no branch of its own.
    std::string found = entry ? entry->notification.intentData : "none";
    if (found == want) return true;
    *failure = fmt::format("expected notification {} to be '{}', found '{}'", id, want, found);
    return false;
}

// Compares the identifier of the toast that shows, or "none", with the one asked for.
bool ExpectToast(const ScriptRunner::Command& c, std::string* failure) {
    const char* usage = "expect toast needs ID or none";
    if (c.words.size() != 3) throw std::runtime_error(usage);
    const auto& toast = NotificationToast::current();
    std::string found = toast ? std::to_string(toast->notification.id) : "none";
    // The wanted identifier is parsed and printed again so that both sides have the same spelling:
    // "007" becomes "7" and matches notification 7.
    std::string want = c.words[2] == "none" ? "none" : std::to_string(ParseId(c.words[2], usage));
    if (found == want) return true;
    *failure = fmt::format("expected toast {}, found {}", want, found);
    return false;
}
}  // namespace

// Adds to ScriptRunner's static tables. `notification` is the name of both an expectation and a
// command, which are added by separate calls.
void RegisterNotificationScriptCommands() {
    using Command = ScriptRunner::Command;
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "notification",
        {{"expect notification ID DATA|none", "notification ID is pending or shown with DATA"}},
        [](const Command& c) -> std::string {
            // Four words or more, as DATA may hold spaces; the identifier is tested here so that
            // ParseId does not throw later.
            bool ok = c.words.size() >= 4 && IsId(c.words[2]);
            return ok ? "" : "expect notification needs ID DATA or ID none";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            return ExpectNotification(c, failure);
        }});
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "toast",
        {{"expect toast ID|none", "the toast at the top shows notification ID, or none shows"}},
        [](const Command& c) -> std::string {
            bool ok = c.words.size() == 3 && (c.words[2] == "none" || IsId(c.words[2]));
            return ok ? "" : "expect toast needs ID or none";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            return ExpectToast(c, failure);
        }});
    ScriptRunner::AddCommand(
        ScriptRunner::Verb{"notification",
                           {{"notification tap", "the player taps the toast that shows"}},
                           [](const Command& c) -> std::string {
                               bool ok = c.words.size() == 2 && c.words[1] == "tap";
                               return ok ? "" : "notification needs: tap";
                           },
                           [](const Command&, ScriptRunner& runner, std::string* failure) {
                               // Tap itself tells whether there was a toast to tap, so no separate
                               // test comes first.
                               if (!NotificationToast::Tap()) {
                                   *failure = "no notification toast is showing";
                                   return false;
                               }
                               runner.Frames(1);
                               return true;
                           }});
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "load",
        {{"load SCENE", "the scene loader opens SCENE, as a menu button would"}},
        [](const Command& c) -> std::string {
            return c.words.size() == 2 ? "" : "load needs a scene name";
        },
        [](const Command& c, ScriptRunner& runner, std::string* failure) {
            const auto& names = SceneManager::SceneNames();
            // The name has to match a known scene exactly. A misspelt one ends as a failure of
            // this line and never reaches LoadScene.
            if (std::find(names.begin(), names.end(), c.words[1]) == names.end()) {
                *failure = fmt::format("no scene named '{}'", c.words[1]);
                return false;
            }
            SceneManager::LoadScene(c.words[1]);
            // Gives the scene change a frame before the script's next line runs.
            runner.Frames(1);
            return true;
        }});
}
