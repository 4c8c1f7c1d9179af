#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "crash/StoreState.h"

// One crash trial: the real game plays a script on a data directory of its own and is killed
// with SIGKILL (after a delay, or by strace at its Nth sync); then the store is reopened and
// judged against the commits the game noted in its trace before it died.
//
// The trace has a line before each commit and one after it, so every commit noted as done
// must be in the store, and the one commit begun and not done (the one the kill interrupted)
// must be there whole or not at all. On top of that the game's pairs (PairRules.h) must hold
// in the step that left the store as it is.
namespace CrashTrial {

struct Game {
    std::string binary;    // the popstack binary
    std::string script;    // the script it plays
    std::string workDir;   // the trial's own directory (made if missing): data, output, settings
    std::string cacheDir;  // the picture cache, shared by trials (warm it with a first run)
    unsigned long long seed = 1;
    std::vector<std::pair<std::string, int>> seedPrefs;  // stored before the game starts
};

struct Plan {
    enum class Kill { None, AfterDelay, AtSync } kill = Kill::None;
    std::chrono::microseconds delay{0};
    int sync = 0;  // strace's when=N: the Nth fdatasync or fsync
};

struct Verdict {
    enum class Result { Kept, Lost, Torn, Damaged, Broken } result = Result::Broken;
    bool killed = false;  // the game died of SIGKILL (else it ran to its end)
    int status = -1;      // its exit code when it ran to its end
    size_t commitsDone = 0;
    bool inFlight = false;      // a commit was begun and not noted done
    bool inFlightKept = false;  // ... and it is in the store
    std::vector<std::string> inFlightKeys;
    std::vector<std::string> details;  // what was lost, torn or broken
    // Pairs broken in any step of the play, whether or not the kill landed there: a pair
    // written in two commits, which some kill would tear.
    std::vector<std::string> splitPairs;
};
const char* Name(Verdict::Result r);

// Judges a store after a kill: s0 is the store before the game started, commits the trace,
// after the store as read (nullopt, with storeProblem, when it did not open or is unsound).
Verdict Judge(const State& s0, const std::vector<Commit>& commits,
              const std::optional<State>& after, const std::string& storeProblem);

Verdict RunTrial(const Game& game, const Plan& plan);

// The number of syncs (fdatasync and fsync) the game makes in a run it plays to the end,
// counted by strace; -1 when strace cannot run it.
int CountSyncs(const Game& game);

// Whether strace is installed and may trace here (ptrace can be forbidden in containers).
bool StraceUsable(std::string* why);

}  // namespace CrashTrial
