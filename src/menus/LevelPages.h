#pragma once
#include "platform/engine/Component.h"

class Button;
class Text;

namespace LevelSelection {
class LevelSelection;
}

// The page buttons of the level grid: the previous and the next page, and the page label
// ("2 / 5"), shown only when there is more than one page. The grid opens on the page of the
// level to play; the selection lays each page out.
class LevelPages : public Component {
public:
    LevelSelection::LevelSelection* selection = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Text* pageLabel = nullptr;

    void Start() override;
    void Previous();
    void Next();

private:
    void Turn(int by);
    void Apply();
};
