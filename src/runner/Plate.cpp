/*
 * Sorts trigger contacts by the touched object's tag and passes them on to the level manager. The
 * collider is not the spot itself: SpotOf follows its CollectableItem to the object that holds the
 * Item and is switched off.
 */
#include "runner/Plate.h"

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/services/Log.h"
#include "runner/CollectableItem.h"
#include "runner/Item.h"
#include "runner/LevelManager.h"

namespace PanCake {

namespace {
// Returns null, after logging the object's path, when the link to the spot is missing; callers
// must check.
GameObject* SpotOf(Collider& other) {
    auto* collectable = other.gameObject()->GetComponent<CollectableItem>();
    if (!collectable || !collectable->parent) {
        Debug::LogError(fmt::format("The pancake spot '{}' has no CollectableItem leading to it",
                                    other.gameObject()->path()));
        return nullptr;
    }
    return collectable->parent;
}
}  // namespace

void Plate::OnTriggerEnter(Collider& other) {
    GameObject* touched = other.gameObject();
    if (touched->CompareTag("MakeRich")) {
        if (GameObject* spot = SpotOf(other)) {
            // The look chosen by the spot doubles as the template index for the stack.
            if (auto* item = spot->GetComponent<Item>(); item && levelManager)
                levelManager->GenerateItem(item->SelectedItem);
            spot->SetActive(false);
            SoundManager::Other(9);
        }
    }
    if (touched->CompareTag("MakePoor")) {
        // The stack is lost and the sound plays even if no spot is found, whereas a rich contact
        // without a spot does nothing more.
        if (levelManager) levelManager->RemoveObjs();
        if (GameObject* spot = SpotOf(other)) spot->SetActive(false);
        SoundManager::Other(10);
    }
    if (touched->CompareTag("Finish")) {
        Debug::Log("Finish");
        if (levelManager) levelManager->LevelComplete();
    }
}

}  // namespace PanCake
