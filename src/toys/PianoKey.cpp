/*
 * Strikes a piano note from pointer or keyboard and keeps the key looking pressed until the input
 * that holds it ends. byKey_ records that the keyboard struck it, so pointer events leave such a
 * key down and Update watches the right input.
 */
#include "toys/PianoKey.h"

#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/UI.h"

void PianoKey::Strike() {
    held_ = true;
    if (image) {
        if (pressedSprite) image->sprite(pressedSprite);
        image->color(pressedTint);
    }
    // Release never touches the source, so letting go early does not cut the note.
    if (source) source->PlayOneShot(GetClip("note_" + std::to_string(midiNote), noteLength));
}

void PianoKey::Release() {
    held_ = false;
    byKey_ = false;
    if (image) {
        if (normalSprite) image->sprite(normalSprite);
        image->color(Colors::white);
    }
}

void PianoKey::Update() {
    if (key != KeyCode::None && Input::GetKeyDown(key)) {
        Strike();
        byKey_ = true;
    }
    if (!held_) return;
    // A finger lifted elsewhere sends this key no pointer-up.
    const bool stillHeld = byKey_ ? Input::GetKey(key) : Input::GetMouseButton(0);
    if (!stillHeld) Release();
}

// Update cannot notice the release while disabled, so the pressed look would otherwise remain.
void PianoKey::OnDisable() {
    if (held_) Release();
}

void PianoKey::OnPointerEnter(PointerEvent&) {
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) Strike();
}

void PianoKey::OnPointerExit(PointerEvent&) {
    if (held_ && !byKey_) Release();
}

void PianoKey::OnPointerDown(PointerEvent&) {
    Strike();
}

void PianoKey::OnPointerUp(PointerEvent&) {
    if (!byKey_) Release();
}
