#pragma once

class GameObject;

// Objects that several scenes carry.
namespace Common {
// The sound manager with its sources and clips; it survives scene loads, so only the launch
// scene authors it.
GameObject* AuthorSoundManager();
// The analytics start-up handler.
GameObject* AuthorAnalytics();
}  // namespace Common
