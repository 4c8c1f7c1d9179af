#pragma once
#include "menus/LeftSideBarItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"

// The main menu's inbox button on its own: its glow, and its alarm with the count of waiting
// gifts.
inline LeftSideBarItem* AuthorInboxButton() {
    GameObject* o = GameObject::Create("InboxButton");
    auto* button = o->AddComponent<LeftSideBarItem>();
    button->Glow = GameObject::Create("Glow", o);
    button->Glow->AddComponent<Image>();
    button->Alarm = GameObject::Create("Alarm", o);
    button->AlarmTxt = GameObject::Create("Text", button->Alarm)->AddComponent<Text>();
    return button;
}
