/*
 * Adds the one `net` command, whose action hands a single switch to WebClient. The check lets only
 * `on` and `off` through, so the action can read whatever is not `on` as off.
 */
#include "app/ScriptNet.h"

#include "app/ScriptRunner.h"
#include "platform/services/WebRequest.h"

void RegisterNetScriptCommands() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "net",
        {{"net off | net on", "web requests fail at once as with no network, or go out again"}},
        [](const ScriptRunner::Command& c) -> std::string {
            const auto& w = c.words;
            bool ok = w.size() == 2 && (w[1] == "on" || w[1] == "off");
            return ok ? "" : "net needs on or off";
        },
        [](const ScriptRunner::Command& c, ScriptRunner&, std::string*) {
            WebClient::networkOn(c.words[1] == "on");
            return true;
        }});
}
