/*
 * Builds the piano toy: ten white and seven black keys, the board that runs the round, and the
 * frame around them. The two tables give each key its MIDI note, name and computer key, and
 * MakeKey turns an entry into a PianoKey. The keys and the board share one AudioSource, which is
 * therefore created first. The chrome comes last, because it is wired to the board and its Replay.
 */
#include "ads/AdManagerObject.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "scenes/ToyProps.h"
#include "scenes/ToyScenes.h"
#include "scenes/UiKit.h"
#include "toys/Piano.h"
#include "toys/PianoKey.h"

using namespace Ui;

namespace {
// The pitch from one white key to the next; the drawn key is 2 narrower, which leaves a thin gap.
constexpr float kWhiteWidth = 50.0f;
constexpr float kWhiteHeight = 330.0f;
constexpr float kBlackWidth = 32.0f;
constexpr float kBlackHeight = 200.0f;

// A key without a computer key uses KeyCode::None and an empty label. The label must not be null,
// since its first character is read.
struct KeyDef {
    int midi;
    const char* name;
    KeyCode key;
    const char* keyLabel;
};

// C4 to E5; the computer keys follow the usual two-row layout.
constexpr KeyDef kWhite[] = {
    {60, "C4", KeyCode::A, "A"},   {62, "D4", KeyCode::S, "S"}, {64, "E4", KeyCode::D, "D"},
    {65, "F4", KeyCode::F, "F"},   {67, "G4", KeyCode::G, "G"}, {69, "A4", KeyCode::H, "H"},
    {71, "B4", KeyCode::J, "J"},   {72, "C5", KeyCode::K, "K"}, {74, "D5", KeyCode::L, "L"},
    {76, "E5", KeyCode::None, ""},
};
// Each black key sits after the white key of the same index.
constexpr struct {
    // An index into kWhite. 2 and 6 are absent, as there is no black key between E and F or
    // between B and C.
    int afterWhite;
    KeyDef def;
} kBlack[] = {
    {0, {61, "C#4", KeyCode::W, "W"}}, {1, {63, "D#4", KeyCode::E, "E"}},
    {3, {66, "F#4", KeyCode::T, "T"}}, {4, {68, "G#4", KeyCode::Y, "Y"}},
    {5, {70, "A#4", KeyCode::U, "U"}}, {7, {73, "C#5", KeyCode::O, "O"}},
    {8, {75, "D#5", KeyCode::P, "P"}},
};

// The pressed picture is found by adding "_pressed" to the normal sprite's name, so the two must
// be named as a pair.
PianoKey* MakeKey(GameObject* keyboard, const KeyDef& def, bool black, glm::vec2 pos,
                  glm::vec2 size, AudioSource* source) {
    const std::string sprite = black ? "piano_key_black" : "piano_key_white";
    auto* img =
        MakeImage(keyboard, std::string("Key_") + def.name, sprite, Anchor::Center, pos, size);
    auto* key = img->gameObject()->AddComponent<PianoKey>();
    key->midiNote = def.midi;
    key->source = source;
    key->image = img;
    key->normalSprite = GetSprite(sprite);
    key->pressedSprite = GetSprite(sprite + "_pressed");
    key->key = def.key;
    // White leaves a sprite's colours as they are, so a pressed black key changes only its
    // picture, while a white key also turns bluish.
    key->pressedTint = black ? Colors::white : Color(0.80f, 0.87f, 1.0f, 1.0f);
    // E5 has an empty label, so it gets no text object.
    if (def.keyLabel[0] != '\0') {
        auto* label = MakeLabel(
            img->gameObject(), "Label", def.keyLabel, black ? 16 : 20, Anchor::Bottom,
            {0, black ? 22.0f : 28.0f}, {size.x, 28},
            black ? C(Palette::kTextLight) : C(Palette::WithAlpha(Palette::kTextDark, 150)));
        label->bold(true);
    }
    return key;
}
}  // namespace

void Scenes::BuildPiano() {
    AuthorAdManager();
    auto* sourceObj = GameObject::Create("PianoSource");
    auto* source = sourceObj->AddComponent<AudioSource>();

    GameObject* canvas = MakeScreen("Canvas");
    auto* body = MakePanel(canvas, "Body", Anchor::Center, {0, -56}, {532, 476});
    body->color(C(Palette::Darken(Palette::kWood, 0.1f)));
    // The body is only a backdrop, so it takes no raycasts.
    body->raycastTarget(false);
    MakeImage(body->gameObject(), "Felt", "", Anchor::Top, {0, -46}, {470, 12}, C(Palette::kDanger))
        ->raycastTarget(false);
    // Ten keys of 50 make 500, which leaves 16 of the 532 wide body on either side.
    auto* keyboard =
        MakeObject(canvas, "Keyboard", Anchor::Center, {0, -80}, {kWhiteWidth * 10, kWhiteHeight});
    // Subtracting 4.5 centres the row: key 0 lies at -225 and key 9 at 225. The 10 has to match
    // the length of kWhite.
    for (int i = 0; i < 10; ++i)
        MakeKey(keyboard, kWhite[i], false, {(i - 4.5f) * kWhiteWidth, 0},
                {kWhiteWidth - 2, kWhiteHeight}, source);
    // Made after the white keys, so they lie on top. The extra half width puts each on the line
    // between two white keys: index 0 gives -225 + 25 = -200. Raising them by (330 - 200) / 2 = 65
    // lines up the top edges.
    for (const auto& b : kBlack)
        MakeKey(keyboard, b.def, true,
                {(b.afterWhite - 4.5f) * kWhiteWidth + kWhiteWidth * 0.5f,
                 (kWhiteHeight - kBlackHeight) * 0.5f},
                {kBlackWidth, kBlackHeight}, source);

    // The board has no place on the canvas; it reaches the screen through the timer label it is
    // given.
    auto* boardObj = GameObject::Create("Board");
    auto* board = boardObj->AddComponent<Piano>();
    board->PurchaseId = "Piano";
    board->source = source;
    board->proUGUI = MakeLabel(canvas, "Timer", "Time: 100s", 34, Anchor::Top, {0, -204}, {300, 48},
                               C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    board->proUGUI->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 160)));
    MakeLabel(canvas, "Hint", "Play anything you like", 24, Anchor::Bottom, {0, 150}, {460, 40},
              C(Palette::kTextLight));

    // Added to the canvas after the keys and labels, so the chrome draws in front of them.
    ToyProps::Chrome chrome =
        ToyProps::MakeChrome(canvas, "Piano", "Time's up!", "That was lovely. Again?");
    ToyProps::WireChrome(chrome, board, "Piano", &Piano::Replay, "Replay", false);
}
