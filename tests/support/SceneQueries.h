#pragma once
#include <algorithm>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// The object at "Root/Child/Grandchild": a root object found by name, then the path below
// it; null when any step is missing.
inline GameObject* FindPath(const std::string& path) {
    const auto slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

// Sounds played since the record was last cleared whose clip name starts with `clipPrefix`,
// on the audio source named `source` (any source when empty).
inline int PlayedSounds(const std::string& clipPrefix, const std::string& source = "") {
    return static_cast<int>(
        std::count_if(Audio::played().begin(), Audio::played().end(), [&](const PlayedSound& s) {
            return s.clip.rfind(clipPrefix, 0) == 0 && (source.empty() || s.source == source);
        }));
}
