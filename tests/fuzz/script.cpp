// A script file as `popstack --script` reads it before anything runs (ScriptRunner::Parse
// over the whole command table, the features' commands included). A script is read whole,
// every command a known verb on its own numbered line, or refused with the line that is wrong.
#include "app/ScriptFeatures.h"
#include "app/ScriptRunner.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    RegisterFeatureScriptCommands();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const auto script = ScriptRunner::Parse(text, &error);
    if (!script) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0, "a refusal names no line: " + error);
        return 0;
    }
    int line = 0;
    for (const ScriptRunner::Command& c : *script) {
        FUZZ_CHECK(!c.words.empty() && !c.words[0].empty(), "a command without a verb");
        FUZZ_CHECK(c.line > line, "commands out of line order");
        line = c.line;
    }
    return 0;
}
