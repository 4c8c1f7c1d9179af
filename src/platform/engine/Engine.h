#pragma once
#include <functional>

// One frame of the game, in this order:
//  1. input snapshot, the frame hook, and pointer hit tests (UI first, then colliders);
//  2. Start of every component that has not started;
//  3. trigger contacts;
//  4. Update;
//  5. routines and delayed calls that are due;
//  6. tweens;
//  7. LateUpdate;
//  8. web-request completions (in lockstep, the step first waits for the requests in flight);
//  9. render (desktop only, through the render hook);
// 10. end of frame: destroy what was destroyed, then apply a pending scene load.
class Engine {
public:
    static void Frame(float realDt);
    // Runs frames of 1/60 s for `seconds` of unscaled time.
    static void Advance(float seconds, float frameDt = 1.0f / 60.0f);
    static void SetRenderHook(std::function<void()> hook);
    // Called before step 1 (the scripted player and the desktop backend feed input there).
    static void SetInputHook(std::function<void()> hook);
    // Called after the input snapshot, before the pointer is dispatched: the app advances the
    // SDKs there, so an ad that opens or closes in this frame already decides where the
    // pointer goes.
    static void SetFrameHook(std::function<void()> hook);
    static void ApplicationPause(bool paused);
    // Forgets every object, routine, tween, input and time (tests; the scene registry stays).
    static void Reset();
};
