/*
 * Sets the badge once, in Start, from the stored counter: a later change to the counter does not
 * reach it from here. Null objects are skipped.
 */
#include "rewards/Avialability.h"

#include "effects/ScaleBtnEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "state/PlayerData.h"

void Avialability::Start() {
    const int v = PlayerData::GetInt(Key, 0);
    if (v <= 0) {
        for (GameObject* o : OffItemOnUnavilable)
            if (o) o->SetActive(false);
        return;
    }
    for (GameObject* o : OffItemOnUnavilable)
        if (o) o->SetActive(true);
    if (text) text->text(std::to_string(v));
    if (WhereToAdComponent) WhereToAdComponent->AddComponent<ScaleBtnEffect>();
}
