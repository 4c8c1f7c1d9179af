#pragma once
#include "platform/engine/Component.h"

class GameObject;
class Text;

// One button of the main menu's side bar. While something waits there its glow and alarm
// show and the pulse effect on the same object plays.
class LeftSideBarItem : public Component {
public:
    GameObject* Glow = nullptr;
    GameObject* Alarm = nullptr;
    // The badge's label (the inbox writes its count there).
    Text* AlarmTxt = nullptr;
};
