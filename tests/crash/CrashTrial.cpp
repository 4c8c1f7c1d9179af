/*
 * Runs a kill trial and works out what the kill left behind. RunTrial prepares a seeded data
 * directory, starts the game in a child process, possibly under strace, waits for it to end, and
 * hands the starting state, the trace and the reread store to Judge. Judge replays the commits
 * into a list of states, and Place finds the store in that list, which decides the result. Two
 * lists run in step: ids[i] is the commit that turns states[i] into states[i + 1], so states is
 * one longer.
 */
#include "crash/CrashTrial.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "crash/PairRules.h"

namespace fs = std::filesystem;

namespace CrashTrial {

const char* Name(Verdict::Result r) {
    switch (r) {
        case Verdict::Result::Kept:
            return "kept";
        case Verdict::Result::Lost:
            return "lost";
        case Verdict::Result::Torn:
            return "torn";
        case Verdict::Result::Damaged:
            return "damaged";
        case Verdict::Result::Broken:
            return "broken";
    }
    return "?";
}

namespace {

// Forgives nothing, unlike CheckPairsAt, so a pair written in two commits is noted even when the
// second mends it.
void NoteSplitPairs(const State& a, const State& b, long commit, std::set<std::string>& out) {
    for (const std::string& p : BrokenPairs(a, b))
        out.insert(fmt::format("commit {}: {}", commit, p));
}

// Whether the game's pairs hold in the store as it rests after step k of the play. A step
// that breaks a pair is forgiven when the next step mends it (the halves written in two
// commits); resting right after such a step is a tear.
void CheckPairsAt(const std::vector<State>& seq, const std::vector<long>& ids, size_t k,
                  Verdict& v) {
    bool torn = false;  // the details may already note commits that failed in the game
    for (size_t i = 1; i <= k; ++i) {
        std::vector<std::string> broken = BrokenPairs(seq[i - 1], seq[i]);
        if (broken.empty()) continue;
        // Compares across both commits: if 50 coins go in step 2 and the toy they buy is stored in
        // step 3, the step from state 1 to state 3 keeps the pair. At i == k nothing follows to
        // mend it, and seq[i + 1] would lie past the end.
        if (i < k && BrokenPairs(seq[i - 1], seq[i + 1]).empty()) {
            // The mending step is skipped too, since judged alone it would look broken.
            ++i;  // mended by the next commit
            continue;
        }
        for (const std::string& p : broken) {
            v.details.push_back(
                fmt::format("{} commit {}: {}", i == k ? "left by" : "after", ids[i - 1], p));
            torn = true;
        }
    }
    if (torn) v.result = Verdict::Result::Torn;
}

// Where the store after the kill sits in the sequence of states the trace went through.
void Place(std::vector<State> states, std::vector<long> ids, const Commit* inFlight,
           const State& after, Verdict& v) {
    // The interrupted commit counts as made only if the store equals the last finished state with
    // all its writes applied. One that changes nothing cannot be told apart, so inFlightKept stays
    // false for it. Adding it to both lists makes it the last step, which CheckPairsAt then checks
    // as well.
    if (inFlight && after != states.back() && after == Apply(states.back(), *inFlight)) {
        states.push_back(after);
        ids.push_back(inFlight->id);
        v.inFlightKept = true;
    }
    if (after == states.back()) {
        v.result = Verdict::Result::Kept;
        CheckPairsAt(states, ids, states.size() - 1, v);
        return;
    }
    // Searches from the oldest state. With states s0, s1, s2 and ids 7, 8, a store equal to s1
    // gives j = 1 and is reported as before commit 8. If a state occurs twice, the earlier one is
    // named.
    for (size_t j = 0; j + 1 < states.size(); ++j) {
        if (after == states[j]) {
            v.result = Verdict::Result::Lost;
            v.details.push_back(
                fmt::format("the store is as it was before commit {}; lost:", ids[j]));
            // Goes from the store to the last state, so "coins: 50 -> 30" means the store holds 50
            // where 30 was committed. The torn case below lists them the other way round.
            for (const std::string& d : Differences(after, states.back()))
                v.details.push_back("  " + d);
            return;
        }
    }
    v.result = Verdict::Result::Torn;
    v.details.push_back("the store matches no state the game committed; against the last:");
    for (const std::string& d : Differences(states.back(), after)) v.details.push_back("  " + d);
}

}  // namespace

Verdict Judge(const State& s0, const std::vector<Commit>& traced, const std::optional<State>& after,
              const std::string& storeProblem) {
    // Merged first, so that values kept from a failed commit count in the commit that later
    // carried them. inFlight points into this vector, so it must not change before Place returns.
    const std::vector<Commit> commits = WithKeptWrites(traced);
    Verdict v;
    std::vector<State> states{s0};
    std::vector<long> ids;
    const Commit* inFlight = nullptr;
    std::set<std::string> split;
    for (size_t i = 0; i < commits.size(); ++i) {
        const Commit& c = commits[i];
        // Only the last commit may be open; otherwise the replay stops and v goes back with its
        // default result, Broken.
        if (c.end == Commit::End::InFlight) {
            if (i + 1 != commits.size()) {
                v.details.push_back(fmt::format("commit {} never ended and others followed", c.id));
                return v;
            }
            inFlight = &c;
            NoteSplitPairs(states.back(), Apply(states.back(), c), c.id, split);
        } else if (c.end == Commit::End::Failed) {
            // A failed commit adds to neither states nor ids, which keeps the two in step.
            v.details.push_back(fmt::format("commit {} failed in the game", c.id));
        } else {
            states.push_back(Apply(states.back(), c));
            ids.push_back(c.id);
            NoteSplitPairs(states[states.size() - 2], states.back(), c.id, split);
        }
    }
    v.commitsDone = ids.size();
    v.inFlight = inFlight != nullptr;
    if (inFlight)
        for (const auto& w : inFlight->writes) v.inFlightKeys.push_back(w.first);
    v.splitPairs.assign(split.begin(), split.end());
    if (!after) {
        v.result = Verdict::Result::Damaged;
        v.details.push_back(storeProblem);
        return v;
    }
    Place(states, ids, inFlight, *after, v);
    return v;
}

namespace {

// Starts argv in dir with the trial's environment, output into dir.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& dir, const Game& game,
            const std::string& outName) {
    // This replaces the environment: home, data and settings paths fall inside dir, and only PATH
    // and the variables read below carry over from the caller.
    std::vector<std::string> env = {
        "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"),
        "HOME=" + dir,
        "XDG_DATA_HOME=" + dir + "/xdg-data",
        "XDG_CONFIG_HOME=" + dir + "/xdg-config",
        "XDG_CACHE_HOME=" + game.cacheDir,
    };
    for (const char* keep : {"TMPDIR", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* v = getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    // The leak check at exit suspends threads with ptrace, which a traced game may not use.
    std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    // Options are joined by a colon: halt_on_error=1 becomes halt_on_error=1:detect_leaks=0.
    // strace passes its environment on to the game.
    if (argv[0] == "strace") asan += std::string(asan.empty() ? "" : ":") + "detect_leaks=0";
    if (!asan.empty()) env.push_back("ASAN_OPTIONS=" + asan);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The pointers refer to strings in argv and env, so neither may change between here and the
    // exec.
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string out = dir + "/" + outName;
    pid_t pid = fork();
    if (pid != 0) return pid;
    // The child runs from here on. dir has to be absolute, because out already contains it and is
    // opened after the chdir.
    if (chdir(dir.c_str()) != 0) _exit(126);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = open("/dev/null", O_RDONLY);
    if (fd < 0 || null < 0) _exit(126);
    dup2(null, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    execvpe(args[0], args.data(), envp.data());
    // Reached only when the exec fails; StraceUsable reads 127 as strace missing.
    _exit(127);
}

// Retries when a signal interrupts the wait. Death by a signal returns -1, and killed is set for
// SIGKILL alone. strace ends itself with the signal that ended its command, so a kill at a sync
// shows here too.
int Wait(pid_t pid, bool* killed) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (killed) *killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunToEnd(const std::vector<std::string>& argv, const std::string& dir, const Game& game,
             const std::string& outName) {
    return Wait(Spawn(argv, dir, game, outName), nullptr);
}

std::string DataDir(const Game& g) {
    return g.workDir + "/data";
}

// The trace lies in the data directory, so Prepare clears an earlier trial's trace along with the
// store.
std::vector<std::string> GameArgs(const Game& g) {
    return {g.binary,        "--headless",
            "--data-dir",    DataDir(g),
            "--config",      g.workDir + "/settings.json",
            "--script",      g.script,
            "--seed",        std::to_string(g.seed),
            "--trace-prefs", DataDir(g) + "/trace.jsonl"};
}

// A fresh data directory with the seeded preferences; the store as it then is.
std::optional<State> Prepare(const Game& g, std::string* problem) {
    std::error_code ec;
    fs::remove_all(DataDir(g), ec);
    fs::create_directories(DataDir(g), ec);
    fs::create_directories(g.cacheDir, ec);
    std::ofstream(g.workDir + "/.probe") << "ok";
    // The connectivity probe reads a local file, so nothing leaves the machine.
    std::ofstream(g.workDir + "/settings.json")
        << nlohmann::json{{"connectivityProbeUrl", "file://" + g.workDir + "/.probe"}}.dump();
    // Seeding runs without --trace-prefs, so these values appear in the returned state and not as
    // commits.
    for (const auto& [key, value] : g.seedPrefs) {
        if (RunToEnd(
                {g.binary, "--data-dir", DataDir(g), "prefs", "set", key, std::to_string(value)},
                g.workDir, g, "seed.out") != 0) {
            *problem = "prefs set " + key + " failed";
            return std::nullopt;
        }
    }
    const std::string store = DataDir(g) + "/prefs.sqlite";
    // With nothing to seed the game has not run yet, so a missing store is an empty state;
    // ReadStore would call it an error.
    if (!fs::exists(store)) return State{};
    return ReadStore(store, problem);
}

}  // namespace

Verdict RunTrial(const Game& game, const Plan& plan) {
    Verdict broken;
    std::string problem;
    std::optional<State> s0 = Prepare(game, &problem);
    if (!s0) {
        broken.details.push_back("could not prepare the trial: " + problem);
        return broken;
    }
    std::vector<std::string> argv;
    // A sync of 3 kills the game when one of its threads makes its third sync. A number no thread
    // reaches lets the game play to its end.
    if (plan.kill == Plan::Kill::AtSync)
        argv = {"strace",
                "-f",
                "-qq",
                "-o",
                "/dev/null",
                "-e",
                "trace=fdatasync,fsync",
                "-e",
                fmt::format("inject=fdatasync,fsync:signal=SIGKILL:when={}", plan.sync)};
    for (auto& a : GameArgs(game)) argv.push_back(a);
    pid_t pid = Spawn(argv, game.workDir, game, "game.out");
    if (plan.kill == Plan::Kill::AfterDelay) {
        // A game that ends within the delay stays unreaped until Wait, so the late signal changes
        // nothing and killed stays false.
        std::this_thread::sleep_for(plan.delay);
        kill(pid, SIGKILL);
    }
    bool killed = false;
    const int status = Wait(pid, &killed);

    std::optional<std::vector<Commit>> commits =
        ReadTrace(DataDir(game) + "/trace.jsonl", &problem);
    if (!commits) {
        broken.details.push_back(problem);
        return broken;
    }
    const std::string store = DataDir(game) + "/prefs.sqlite";
    // Read before the game's own reader runs below, so the judgement rests on what the kill left.
    std::optional<State> after = ReadStore(store, &problem);
    Verdict v = Judge(*s0, *commits, after, problem);
    v.killed = killed;
    v.status = status;
    // The game's own reader must open it too, changing nothing.
    if (after && RunToEnd({game.binary, "--data-dir", DataDir(game), "prefs", "list"}, game.workDir,
                          game, "prefs-list.out") != 0) {
        v.result = Verdict::Result::Damaged;
        v.details.push_back("popstack prefs list refuses the store");
    }
    // Comes last, so Broken overrides the results above. A crash by another signal also lands
    // here, with status -1.
    if (!killed && status != 0) {
        v.result = Verdict::Result::Broken;
        v.details.push_back(fmt::format("the game exited {} without being killed (see {}/game.out)",
                                        status, game.workDir));
    }
    return v;
}

int CountSyncs(const Game& game) {
    std::string problem;
    if (!Prepare(game, &problem)) return -1;
    const std::string log = game.workDir + "/syncs.txt";
    std::vector<std::string> argv = {
        "strace", "-f", "-qq", "-o", log, "-e", "trace=fdatasync,fsync"};
    for (auto& a : GameArgs(game)) argv.push_back(a);
    if (RunToEnd(argv, game.workDir, game, "count.out") != 0) return -1;
    // strace counts per thread; the store commits on the main thread, the first one listed.
    std::ifstream in(log);
    std::map<std::string, int> perThread;
    std::string first, line;
    while (std::getline(in, line)) {
        std::string pid = line.substr(0, line.find(' '));
        if (first.empty()) first = pid;
        // A call strace splits in two counts once: the first half reads "fdatasync(7 <unfinished
        // ...>", while the second reads "fdatasync resumed" without the bracket.
        if (line.find("fdatasync(") != std::string::npos ||
            line.find("fsync(") != std::string::npos)
            ++perThread[pid];
    }
    return first.empty() ? 0 : perThread[first];
}

// Tries strace on a command that does nothing; why is written only on failure. The probe game is
// there because Spawn reads its cacheDir.
bool StraceUsable(std::string* why) {
    Game probe;
    probe.cacheDir = "/tmp";
    pid_t pid = Spawn({"strace", "-f", "-qq", "-o", "/dev/null", "true"}, "/", probe, "dev/null");
    const int status = Wait(pid, nullptr);
    if (status == 127)
        *why = "strace is not installed";
    else if (status != 0)
        *why = "strace cannot trace here (ptrace is not permitted)";
    return status == 0;
}

}  // namespace CrashTrial
