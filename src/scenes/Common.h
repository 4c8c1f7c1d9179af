#pragma once

class GameObject;

// Objects that several scenes carry.
namespace Common {
// The sound manager with its sources and clips; it survives scene loads, so only the launch
// scene authors it.
GameObject* AuthorSoundManager();
// The analytics start-up handler.
GameObject* AuthorAnalytics();
// The notification intake with its scheduler and the coin-gift ladder, for the scenes that
// take in or schedule reminders.
GameObject* AuthorNotifications();
// The connectivity notice: a canvas of its own over every screen, kept across scene loads,
// whose panel probes the network and shows "Notice" while probes fail. The launch scene
// authors it once.
GameObject* AuthorConnectivity();
}  // namespace Common
