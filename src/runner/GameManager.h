#pragma once
#include "platform/engine/CallbackList.h"

namespace PanCake {

// The runner's shared switches and tuning values, and its two game events (a level won, a
// level lost). Everything is static and lives as long as the process: a scene reload keeps
// the values, and every subscriber removes itself when it is disabled.
class GameManager {
public:
    GameManager() = delete;

    // Input is honoured only while true (off on pause and at the finish).
    static inline bool isControllerOn = true;
    // Rich threshold of the pancake items, 0..9, set per level.
    static inline int probablity = 0;
    // Chance in tenths that a ground piece hides one of its halves.
    static inline int HideProbablity = 8;
    // Visible items per patch: from the lower bound up to, not including, the upper.
    static inline int minItemsPerPatch = 3;
    static inline int maxItemsPerPatch = 5;
    static inline bool canStartHidePath = true;
    // Poor items placed in a row since the last rich one; carried over between levels.
    static inline int poorCount = 0;

    template <class T>
    static void RegisterOnGameWin(T* obj, void (T::*method)()) {
        OnGameWin.Add(obj, method);
    }
    template <class T>
    static void DeRegisterOnGameWin(T* obj, void (T::*method)()) {
        OnGameWin.Remove(obj, method);
    }
    template <class T>
    static void RegisterOnGameOver(T* obj, void (T::*method)()) {
        OnGameOver.Add(obj, method);
    }
    template <class T>
    static void DeFRegisterOnGameOver(T* obj, void (T::*method)()) {
        OnGameOver.Remove(obj, method);
    }
    // Every callback of the list in registration order; nothing with an empty list.
    static void CallOnGameWin() { OnGameWin.Invoke(); }
    static void CallGameOver() { OnGameOver.Invoke(); }

    static int OnGameWinCount() { return OnGameWin.Count(); }
    static int OnGameOverCount() { return OnGameOver.Count(); }
    // Back to the values of a fresh process (each test starts like one).
    static void ResetForTests();

private:
    static inline CallbackList<> OnGameOver;
    static inline CallbackList<> OnGameWin;
};

}  // namespace PanCake
