/*
 * Shows due notifications one at a time over the game. Tick ages the current toast, queues what
 * the store reports as due, and brings up the front of the queue when no toast or full-screen ad
 * is in the way. The store marks a row as shown when it hands it over, so the queue alone
 * remembers which ones still wait their turn. The state is one unlocked static, so calls belong on
 * one thread.
 */
#include "platform/sim/NotificationToast.h"

#include <deque>

#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/Services.h"
#include "platform/sim/AdOverlay.h"
#include "platform/sim/NotificationStore.h"

namespace {
struct State {
    // Not owned: detach with Attach(nullptr) before the store is destroyed.
    NotificationStore* store = nullptr;
    std::optional<NotificationToast::Showing> current;
    std::deque<LocalNotification> waiting;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void NotificationToast::Attach(NotificationStore* store) {
    // Toasts from the previous store go first, as their identifiers would otherwise be looked up
    // in the new one.
    Reset();
    S().store = store;
}

void NotificationToast::Tick(float realDt) {
    State& s = S();
    if (!s.store) return;
    if (s.current) {
        s.current->elapsed += realDt;
        // Gone when its time is up or when the game cancelled it (the shade was cleared).
        if (s.current->elapsed >= kShowSeconds || !s.store->Find(s.current->notification.id))
            s.current.reset();
    }
    if (auto now = Services::clock().NowLocal()) {
        for (auto& n : s.store->ShowDue(*now)) s.waiting.push_back(std::move(n));
    }
    // One that was cancelled while it waited its turn (the shade was cleared) never shows.
    while (!s.waiting.empty() && !s.store->Find(s.waiting.front().id)) s.waiting.pop_front();
    if (!s.current && !s.waiting.empty() && AdOverlay::fullScreen().kind == AdOverlay::Kind::None) {
        s.current = Showing{std::move(s.waiting.front()), 0.0f};
        s.waiting.pop_front();
    }
}

const std::optional<NotificationToast::Showing>& NotificationToast::current() {
    return S().current;
}

bool NotificationToast::Tap() {
    State& s = S();
    if (!s.current || !s.store) return false;
    // Copied because the reset below destroys the original, and the callback still needs it.
    LocalNotification n = s.current->notification;
    s.current.reset();
    if (!s.store->Tap(n.id)) return false;  // cancelled while it showed
    Debug::Logf("Notification {} tapped: {}", n.id, Quoted(n.intentData));
    if (s.store->onNotificationTapped) s.store->onNotificationTapped(n);
    return true;
}

void NotificationToast::Dismiss() {
    // The row stays in the store as displayed.
    S().current.reset();
}

void NotificationToast::Reset() {
    State& s = S();
    s.current.reset();
    s.waiting.clear();
}
