#pragma once
#include <string>

// One game per data directory: the game holds an exclusive lock on "popstack.lock" there
// for as long as it runs, so a second game on the same directory can tell and stop instead
// of writing the same store. The lock goes with the process (flock): on exit and on a crash.
// The prefs and notifications commands do not take it; they work beside a running game.
class GameLock {
public:
    enum class Result { Taken, HeldByAnother, Unavailable };
    GameLock() = default;
    ~GameLock();
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

    // Takes the lock of dataDir without waiting. Unavailable (with the reason) when the lock
    // file cannot be made, say on a read-only directory.
    Result Take(const std::string& dataDir, std::string* why);
    void Release();

    static std::string FileIn(const std::string& dataDir) { return dataDir + "/popstack.lock"; }

private:
    int fd_ = -1;
};
