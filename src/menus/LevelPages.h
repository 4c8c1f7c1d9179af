#pragma once
#include "platform/engine/Component.h"

class Button;
class Text;

// Shows the level grid a page at a time (16 levels a page), opening on the page of the
// level to play, with buttons to the previous and next page.
class LevelPages : public Component {
public:
    Transform* items = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Text* pageLabel = nullptr;
    int perPage = 16;

    void Start() override;
    void Previous();
    void Next();
    int page() const { return page_; }
    int pageCount() const;

private:
    void Apply();
    int page_ = 0;
};
