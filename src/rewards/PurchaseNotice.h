#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class Graphic;
class Text;

// A short notice on its own object (a card with a label): Show puts it up with a message,
// and it fades out after a couple of seconds. Showing it again restarts the wait.
class PurchaseNotice : public Component {
public:
    Text* label = nullptr;
    // Seconds the notice stays fully visible, then the seconds of its fade.
    float showSeconds = 2.0f;
    float fadeSeconds = 0.5f;

    void Show(const std::string& message);
    // Whether the notice is up (showing or fading).
    bool showing() const;

    // "You need 350 more coins"; "1 more coin" for one.
    static std::string MissingCoinsText(int missing);
    // A spend (a spin, a chest) whose commit failed: nothing was spent or played.
    static constexpr const char* kNotSavedText = "Not saved: try again";

    void OnDestroy() override;

private:
    struct Part {
        Graphic* graphic;
        float alpha;  // as authored
    };
    void KillFade();
    void SetFade(float f);  // every part at this share of its authored alpha
    std::vector<Part> parts_;
    TweenId fade_ = 0;
};
