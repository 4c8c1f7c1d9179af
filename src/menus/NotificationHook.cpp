/*
 * Keeps one callback for the whole process; a later install replaces the earlier one.
 */
#include "menus/NotificationHook.h"

#include "platform/services/Log.h"

namespace {
// Built on first use, so it exists however early Install is called.
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void NotificationHook::Install(std::function<void()> cancelAll) {
    Hook() = std::move(cancelAll);
}

void NotificationHook::CancelAll() {
    if (!Hook()) {
        Debug::Log("Notifications switched off; no notification service to cancel");
        return;
    }
    Hook()();
}
