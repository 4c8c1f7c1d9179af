#include "app/SceneDump.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

nlohmann::json DumpScene() {
    nlohmann::json objects = nlohmann::json::array();
    World::Get().Walk(
        [&](GameObject* o) {
            if (o->destroyed()) return true;
            nlohmann::json j;
            j["path"] = o->path();
            j["active"] = o->activeInHierarchy();
            nlohmann::json comps = nlohmann::json::array();
            for (auto& c : o->components()) comps.push_back(c->TypeName());
            j["components"] = comps;
            if (auto* t = o->GetComponent<Text>()) j["text"] = t->text();
            if (auto* b = o->GetComponent<Button>()) {
                j["button"] = {{"bindings", b->onClick.bindings()},
                               {"interactable", b->interactable()}};
            }
            objects.push_back(std::move(j));
            return true;
        },
        true);
    return {{"scene", SceneManager::GetActiveScene().name}, {"objects", objects}};
}

GameObject* FindTarget(const std::string& target) {
    if (target.empty()) return nullptr;
    if (target[0] == '@') {
        std::string binding = target.substr(1);
        GameObject* found = nullptr;
        World::Get().Walk(
            [&](GameObject* o) {
                if (o->destroyed() || !o->activeInHierarchy()) return true;
                auto* b = o->GetComponent<Button>();
                if (b && b->enabled() && b->interactable() && b->onClick.HasBinding(binding)) {
                    found = o;
                    return false;
                }
                return true;
            },
            false);
        return found;
    }
    auto slash = target.find('/');
    std::string rootName = target.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : target.substr(slash + 1);
    GameObject* fallback = nullptr;
    for (Transform* r : World::Get().roots()) {
        GameObject* o = r->gameObject();
        if (o->destroyed() || o->name() != rootName) continue;
        Transform* t = rest.empty() ? r : r->Find(rest);
        if (!t) continue;
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        if (!fallback) fallback = t->gameObject();
    }
    return fallback;
}
