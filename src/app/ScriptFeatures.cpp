/*
 * Registers the ad, network and notification commands; a static flag makes later calls do nothing.
 */
#include "app/ScriptFeatures.h"

#include "app/ScriptAds.h"
#include "app/ScriptNet.h"
#include "app/ScriptNotifications.h"

void RegisterFeatureScriptCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAdScriptCommands();
    RegisterNetScriptCommands();
    RegisterNotificationScriptCommands();
}
