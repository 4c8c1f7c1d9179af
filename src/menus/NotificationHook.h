#pragma once
#include <functional>

// How the settings panel cancels every scheduled notification when the player switches
// them off. The notification intake installs the real cancel when the game starts; until
// then (and in tests that install nothing) the call only writes a log line.
namespace NotificationHook {
void Install(std::function<void()> cancelAll);
void CancelAll();
}  // namespace NotificationHook
