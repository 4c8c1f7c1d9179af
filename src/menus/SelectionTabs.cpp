/*
 * Switches between two groups of objects by turning one on and the other off. Both buttons and
 * Awake end in Open, which alone changes what is shown; the buttons add a click sound.
 */
#include "menus/SelectionTabs.h"

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/style/Palette.h"

namespace {
void SetAll(const std::vector<GameObject*>& objects, bool on) {
    for (GameObject* o : objects)
        if (o) o->SetActive(on);
}
// Both tabs wear one style: the selected one in full, the other faded.
void Light(Image* tab, bool lit) {
    if (tab) tab->color(lit ? Colors::white : Color(1.0f, 1.0f, 1.0f, 0.45f));
}
}  // namespace

void SelectionTabs::Awake() {
    Open(lastTab);
}

void SelectionTabs::ShowToys() {
    SoundManager::Click();
    Open(Tab::Toys);
}

void SelectionTabs::ShowLevels() {
    SoundManager::Click();
    Open(Tab::Levels);
}

void SelectionTabs::Open(Tab tab) {
    // The static copy outlives this component, so the next one's Awake can read it.
    open_ = lastTab = tab;
    SetAll(toysSection, tab == Tab::Toys);
    SetAll(levelsSection, tab == Tab::Levels);
    Light(toysTab, tab == Tab::Toys);
    Light(levelsTab, tab == Tab::Levels);
}
