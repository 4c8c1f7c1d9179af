#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

enum class KeyCode {
    None, Space, Escape, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};
KeyCode KeyFromName(const std::string& name);  // "space", "escape", "a", "1", ...
std::string KeyName(KeyCode k);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// The pointer (mouse button 0 or touch 0), the touch list and the keyboard, as seen by the
// frame. Positions are canvas units of the reference screen (540 x 960), origin bottom-left.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static bool pointerPresent();  // the pointer is over the screen
    static int touchCount();
    static Touch GetTouch(int i);
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool anyKeyDown();
    // Wheel notches turned this frame; positive away from the player (scrolls up).
    static float mouseScrollDelta();

    // Backend side: the state for the next frame.
    static void SetPointer(glm::vec2 position, bool held);
    static void SetPointerPresent(bool present);
    // What has been fed for the next frame (a scripted run keeps it over window events).
    static glm::vec2 fedPointer();
    static bool fedHeld();
    static void PressKey(KeyCode k);    // went down
    static void ReleaseKey(KeyCode k);  // went up
    static void AddScroll(float notches);
    // Called at the start of a frame: turns the fed state into this frame's snapshot.
    static void BeginFrame();
    static void Reset();
};
