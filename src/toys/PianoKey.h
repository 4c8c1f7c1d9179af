#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"

class AudioSource;
class Image;

// One key of the piano: a tap, a finger sliding onto it while held, or its keyboard key
// strikes the note (the clip "note_<midi>") on the piano's source and shows the key pressed
// until it is let go.
class PianoKey : public Component {
public:
    int midiNote = 60;
    // How long the struck note rings, in seconds.
    float noteLength = 1.2f;
    AudioSource* source = nullptr;
    Image* image = nullptr;
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
    // The image's colour while the key is down (white outside).
    Color pressedTint = Colors::white;
    // The computer keyboard key that plays it too (none: pointer only).
    KeyCode key = KeyCode::None;

    bool held() const { return held_; }
    // Plays the note and shows the key pressed.
    void Strike();
    // Shows the key released.
    void Release();

    void Update() override;
    void OnDisable() override;
    unsigned pointerEvents() const override {
        return kPointerEnter | kPointerExit | kPointerDown | kPointerUp;
    }
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;

private:
    bool held_ = false;
    bool byKey_ = false;
};
