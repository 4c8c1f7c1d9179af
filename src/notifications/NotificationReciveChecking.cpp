/*
 * Clears old notifications at start and passes the data of the opening one to the listeners. Start
 * raises the callback at most once, so listeners have to be registered before it.
 */
#include "notifications/NotificationReciveChecking.h"

#include "notifications/NotificationSchedule.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"

void NotificationReciveChecking::Start() {
    // The leading :: names the class; inside this class the plain name means the field.
    NotificationSchedule = gameObject()->GetComponent<::NotificationSchedule>();
    CheckForTrigger();
}

void NotificationReciveChecking::RemoveNotification(int id) {
    try {
        LocalNotifications::service().CancelNotification(id);
    } catch (...) {
    }
}

void NotificationReciveChecking::RemoveNotification() {
    try {
        LocalNotifications::service().CancelAllScheduledNotifications();
    } catch (...) {
    }
}

void NotificationReciveChecking::CheckForTrigger() {
    LocalNotificationService& service = LocalNotifications::service();
    service.CancelAllDisplayedNotifications();
    // RemoveNotification drops exceptions, so one id that fails does not keep the others from
    // being cancelled.
    for (int id = 0; id <= 4; ++id) RemoveNotification(id);
    auto intent = service.GetLastNotificationIntent();
    if (!intent) return;
    Debug::Log(Quoted(*intent));
    if (NotificationReciveCheckingCallBack.Count() > 0)
        NotificationReciveCheckingCallBack.Invoke(*intent);
}
