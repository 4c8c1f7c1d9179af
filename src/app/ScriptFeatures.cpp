#include "app/ScriptFeatures.h"

#include "app/ScriptAds.h"

void RegisterFeatureScriptCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAdScriptCommands();
}
