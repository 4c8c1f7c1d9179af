/*
 * Turns the data of the opening notification into a scene name and loads that scene. It listens
 * only between OnEnable and OnDisable, so a disabled opener is no longer called.
 */
#include "notifications/NotificationOpener.h"

#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationRoute.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"

void NotificationOpener::OnEnable() {
    NotificationReciveChecking::NotificationReciveCheckingCallBack.Add(
        this, &NotificationOpener::NotificationRecive);
}

void NotificationOpener::OnDisable() {
    NotificationReciveChecking::NotificationReciveCheckingCallBack.Remove(
        this, &NotificationOpener::NotificationRecive);
}

void NotificationOpener::NotificationRecive(std::string data) {
    std::string scene = SceneForNotification(data);
    // The scene already on screen is not loaded a second time.
    if (scene == SceneManager::GetActiveScene().name) return;
    Debug::Logf("Opened from {}: on to {}", Quoted(data), scene);
    SceneManager::LoadScene(scene);
}
