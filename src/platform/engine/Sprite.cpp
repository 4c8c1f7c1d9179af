/*
 * Hands out one shared sprite per name, created on first request and cached for later ones.
 */
#include "platform/engine/Sprite.h"

#include <mutex>
#include <unordered_map>

SpritePtr GetSprite(const std::string& name) {
    static std::unordered_map<std::string, SpritePtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    cache[name] = s;
    return s;
}
