/*
 * Buffers pointer, key and scroll input as it is fed and publishes it once per frame. The feeding
 * calls write to the fed fields, and BeginFrame copies them into the fields the queries read, so
 * answers stay the same within a frame. Presses and releases of the pointer are found by comparing
 * this frame's held flag with the previous one.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace {
struct InputState {
    glm::vec2 fedPos{0}, pos{0}, lastPos{0};
    bool fedHeld = false, held = false, wasHeld = false;
    bool present = true;
    std::vector<KeyCode> fedDown, fedUp;
    std::set<KeyCode> keysHeld, keysDown;
    float fedScroll = 0, scroll = 0;
};
InputState& S() {
    static InputState s;
    return s;
}
const std::unordered_map<std::string, KeyCode>& Names() {
    static const std::unordered_map<std::string, KeyCode> m = [] {
        std::unordered_map<std::string, KeyCode> n{
            {"space", KeyCode::Space},       {"escape", KeyCode::Escape},
            {"esc", KeyCode::Escape},        {"return", KeyCode::Return},
            {"enter", KeyCode::Return},      {"backspace", KeyCode::Backspace},
            {"back", KeyCode::Escape},       {"tab", KeyCode::Tab},
            {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},
            {"up", KeyCode::UpArrow},        {"down", KeyCode::DownArrow},
        };
        // Relies on the letter key codes being consecutive from A, and the loop below on the
        // digits from Alpha0.
        for (int i = 0; i < 26; ++i)
            n[std::string(1, char('a' + i))] = KeyCode((int)KeyCode::A + i);
        for (int i = 0; i < 10; ++i)
            n[std::string(1, char('0' + i))] = KeyCode((int)KeyCode::Alpha0 + i);
        return n;
    }();
    return m;
}
}  // namespace

KeyCode KeyFromName(const std::string& name) {
    std::string l = name;
    // Lowercases a copy, so "ESC" and "esc" both find Escape; an unknown name gives None.
    std::transform(l.begin(), l.end(), l.begin(), ::tolower);
    auto it = Names().find(l);
    return it == Names().end() ? KeyCode::None : it->second;
}

std::string KeyName(KeyCode k) {
    for (auto& [n, c] : Names())
        if (c == k && n != "esc" && n != "enter" && n != "back") return n;
    return "none";
}

bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().held && !S().wasHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && !S().held && S().wasHeld; }
glm::vec2 Input::mousePosition() { return S().pos; }
bool Input::pointerPresent() { return S().present; }

int Input::touchCount() {
    auto& s = S();
    // The release frame still counts as a touch, so a caller can read its Ended phase.
    return (s.held || s.wasHeld) ? 1 : 0;
}

Touch Input::GetTouch(int i) {
    auto& s = S();
    Touch t;
    if (i != 0) return t;
    t.position = s.pos;
    t.deltaPosition = s.pos - s.lastPos;
    if (s.held && !s.wasHeld) {
        t.phase = TouchPhase::Began;
        // The pointer may have jumped to a new place since the last touch, so that distance is not
        // reported as a drag.
        t.deltaPosition = {0, 0};
    } else if (!s.held && s.wasHeld)
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(k) > 0; }
bool Input::GetKey(KeyCode k) { return S().keysHeld.count(k) > 0; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || GetMouseButtonDown(0); }

void Input::SetPointer(glm::vec2 position, bool held) {
    S().fedPos = position;
    S().fedHeld = held;
}
// Takes effect at once, unlike the position and button, which wait for BeginFrame.
void Input::SetPointerPresent(bool present) { S().present = present; }
glm::vec2 Input::fedPointer() { return S().fedPos; }
bool Input::fedHeld() { return S().fedHeld; }
void Input::PressKey(KeyCode k) { S().fedDown.push_back(k); }
void Input::ReleaseKey(KeyCode k) { S().fedUp.push_back(k); }

void Input::AddScroll(float notches) { S().fedScroll += notches; }
float Input::mouseScrollDelta() { return S().scroll; }

void Input::BeginFrame() {
    auto& s = S();
    s.scroll = s.fedScroll;
    s.fedScroll = 0;
    // The old position and held flag are saved before being overwritten; otherwise deltas and
    // press edges would vanish.
    s.lastPos = s.pos;
    s.wasHeld = s.held;
    s.pos = s.fedPos;
    s.held = s.fedHeld;
    s.keysDown.clear();
    for (KeyCode k : s.fedDown) {
        s.keysDown.insert(k);
        s.keysHeld.insert(k);
    }
    // Releases are applied after presses, so a key tapped between two frames still shows in
    // keysDown for one frame but does not stay held.
    for (KeyCode k : s.fedUp) s.keysHeld.erase(k);
    s.fedDown.clear();
    s.fedUp.clear();
}

// Also drops input that was fed but not yet published, and marks the pointer as present again.
void Input::Reset() { S() = InputState{}; }
