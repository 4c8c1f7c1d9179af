/*
 * Parses the command line and hands over to one of the program's modes, whose result becomes the
 * exit code; a command line that can't be parsed prints the usage to stderr and returns 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Notifications.h"
#include "app/PrefsCommand.h"
#include "app/ProgressCommand.h"
#include "app/ScriptFeatures.h"
#include "app/ScriptRunner.h"
#include "platform/services/Application.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cmd = CommandLine::Parse(args, &error);
    if (!cmd) {
        std::cerr << "popstack: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (cmd->version) {
        std::cout << "PopStack " << Application::version() << "\n";
        return 0;
    }
    if (cmd->help) {
        // Usage() lists only what is registered, so the features' script commands must be added
        // before it is called.
        RegisterFeatureScriptCommands();
        std::cout << CommandLine::Usage() << "\nscript commands (--script FILE):\n"
                  << ScriptRunner::Usage();
        return 0;
    }
    // The first non-empty command wins, and the game starts only when none was given.
    if (!cmd->prefsCommand.empty()) return RunPrefsCommand(*cmd);
    if (!cmd->notificationsCommand.empty()) return RunNotificationsCommand(*cmd);
    if (!cmd->progressCommand.empty()) return RunProgressCommand(*cmd);
    return RunGame(*cmd);
}
