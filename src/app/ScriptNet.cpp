#include "app/ScriptNet.h"

#include <stdexcept>

#include "app/ScriptRunner.h"
#include "platform/services/WebRequest.h"

void RegisterNetScriptCommands() {
    ScriptRunner::AddCommand("net",
                             [](const ScriptRunner::Command& c, ScriptRunner&, std::string*) {
                                 const auto& w = c.words;
                                 if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
                                     throw std::runtime_error("net needs on or off");
                                 WebClient::networkOn(w[1] == "on");
                                 return true;
                             });
}
