/*
 * Picks a scene name from the part of the data before the first underscore.
 */
#include "notifications/NotificationRoute.h"

#include "state/Settings.h"

std::string SceneForNotification(const std::string& data) {
    if (!Settings::isCCPA_GDPR()) return "MainMenu";
    // Without an underscore find gives npos, and the whole string is the kind.
    std::string kind = data.substr(0, data.find('_'));
    if (kind == "GiveCoin" || kind == "DailyReward") return "DailyReward";
    if (kind == "SpinReward") return "Spin";
    return "MainMenu";
}
