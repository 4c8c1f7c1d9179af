// popstack_crash_trials: kills the real game at random moments and at every sync, and says
// how many trials lost or tore anything. bench/crash_trials runs it with 1,000 random kills.
//
// popstack_crash_trials [--random N] [--sync-points] [--jobs J] [--seed S] [--script FILE]
//                       [--game FILE] [--coins N]
#include <fmt/format.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "crash/CrashTrial.h"

using namespace CrashTrial;
namespace fs = std::filesystem;

namespace {

struct Options {
    int random = 0;
    bool syncPoints = false;
    int jobs = 6;
    unsigned long long seed = 1;
    std::string script = std::string(POPSTACK_E2E_DIR) + "/scripts/crash_play.script";
    std::string game = POPSTACK_BIN;
    int coins = 1000;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so a value is not read as an
        // option in the next round. An option that ends the line gets empty text.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--random")
            o.random = std::stoi(next());
        else if (a == "--sync-points")
            o.syncPoints = true;
        else if (a == "--jobs")
            o.jobs = std::max(1, std::stoi(next()));
        else if (a == "--seed")
            o.seed = std::stoull(next());
        else if (a == "--script")
            o.script = fs::absolute(next()).string();
        else if (a == "--game")
            o.game = fs::absolute(next()).string();
        else if (a == "--coins")
            o.coins = std::stoi(next());
        else
            return false;
    }
    return o.random > 0 || o.syncPoints;
}

// Tallies of one kind of trial, and the first failures in full.
struct Tally {
    // Guards the tallies while Pool's threads call Add. Bad and Print read them without the lock,
    // so call those only after Pool has returned.
    std::mutex m;
    int trials = 0, killed = 0, inFlight = 0, inFlightKept = 0;
    std::map<std::string, int> results;
    std::set<std::string> splitPairs;
    int shown = 0;

    void Add(const std::string& what, const Verdict& v, const std::string& dir) {
        std::lock_guard<std::mutex> lock(m);
        ++trials;
        killed += v.killed;
        inFlight += v.inFlight;
        inFlightKept += v.inFlightKept;
        ++results[Name(v.result)];
        splitPairs.insert(v.splitPairs.begin(), v.splitPairs.end());
        // A kept store needs no looking at, so its directory goes at once and 1,000 trials do not
        // pile up on the disk. Any other result leaves its directory in place.
        if (v.result == Verdict::Result::Kept) {
            std::error_code ec;
            fs::remove_all(dir, ec);
            return;
        }
        if (shown++ >= 10) return;
        std::printf("%s: %s (kept in %s)\n", what.c_str(), Name(v.result), dir.c_str());
        for (const auto& d : v.details) std::printf("    %s\n", d.c_str());
    }
    // Whatever is not "kept" counts as bad: 1,000 trials with 997 kept give 3. The test with count
    // comes first because at() throws when no trial was kept.
    int Bad() const { return trials - (results.count("kept") ? results.at("kept") : 0); }
    void Print(const std::string& title) const {
        auto n = [&](const char* k) { return results.count(k) ? results.at(k) : 0; };
        std::printf(
            "%s: %d trials, %d lost, %d torn, %d damaged, %d broken; %d killed (%d with a "
            "commit under way, %d of those kept whole), %d ran to the end\n",
            title.c_str(), trials, n("lost"), n("torn"), n("damaged"), n("broken"), killed,
            inFlight, inFlightKept, trials - killed);
    }
};

// Runs n jobs on `jobs` threads.
void Pool(int n, int jobs, const std::function<void(int)>& job) {
    // The shared counter hands out each index once, so a thread that finishes early simply takes
    // the next job. A thread stops when it draws n or more, and with n of 0 no job runs. The
    // threads hold references to next and job, so they must be joined before Pool returns.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back([&] {
            for (int i; (i = next++) < n;) job(i);
        });
    for (auto& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows as it comes, also in a pipe
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: popstack_crash_trials [--random N] [--sync-points] [--jobs J] "
                     "[--seed S] [--script FILE] [--game FILE] [--coins N]\n");
        return 2;
    }
    const char* tmp = getenv("TMPDIR");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/popstack-crash-XXXXXX";
    // mkdtemp writes the unique letters over the X's in place, so base holds the real path only
    // from here on.
    if (!mkdtemp(base.data())) return 2;
    // Prepares one trial with a working directory of its own and a cache shared with the others.
    // Pool's threads call it at the same time, so it must only read what it captures, and each
    // trial needs a different name.
    auto game = [&](const std::string& name) {
        Game g;
        g.binary = o.game;
        g.script = o.script;
        g.workDir = base + "/" + name;
        g.cacheDir = base + "/cache";
        g.seed = o.seed;
        g.seedPrefs = {{"coins", o.coins}};
        fs::create_directories(g.workDir);
        return g;
    };

    // A whole run first: the script must pass, it warms the picture cache, and its length
    // bounds the random moments.
    const auto start = std::chrono::steady_clock::now();
    Verdict whole = RunTrial(game("whole"), {});
    // Measured around all of RunTrial, not just the game, so a delay near the upper end can come
    // after the game has ended. Print counts such a trial among those that ran to the end.
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    // A kept store is not enough here: a script that fails halfway can leave the store whole, and
    // the kills would then cover only part of the play.
    if (whole.result != Verdict::Result::Kept || whole.status != 0) {
        std::printf("the script does not play through: %s\n", Name(whole.result));
        for (const auto& d : whole.details) std::printf("    %s\n", d.c_str());
        return 1;
    }
    std::printf("%s: %zu commits in %.2f s\n", o.script.c_str(), whole.commitsDone,
                static_cast<double>(length.count()) / 1e6);
    int bad = 0;
    std::set<std::string> split(whole.splitPairs.begin(), whole.splitPairs.end());

    if (o.random > 0) {
        Tally tally;
        // The delays are drawn before the threads start, so a seed gives the same list whatever
        // the number of jobs. Both ends of the range can come up, 0 being a kill at once.
        std::mt19937_64 rng(o.seed);
        std::vector<std::chrono::microseconds> delays;
        std::uniform_int_distribution<long long> pick(0, length.count());
        for (int i = 0; i < o.random; ++i) delays.emplace_back(pick(rng));
        Pool(o.random, o.jobs, [&](int i) {
            Game g = game(fmt::format("random-{}", i));
            Plan p;
            p.kill = Plan::Kill::AfterDelay;
            p.delay = delays[static_cast<size_t>(i)];
            tally.Add(fmt::format("random kill {} at {} us", i, p.delay.count()), RunTrial(g, p),
                      g.workDir);
        });
        tally.Print("random kills");
        bad += tally.Bad();
        split.insert(tally.splitPairs.begin(), tally.splitPairs.end());
    }

    if (o.syncPoints) {
        std::string why;
        if (!StraceUsable(&why)) {
            std::printf("sync points skipped: %s\n", why.c_str());
        } else {
            // Counting takes a run of its own. Jobs are numbered from 0 and syncs from 1, hence i
            // + 1 below: 40 syncs give kills at 1 to 40.
            const int syncs = CountSyncs(game("count"));
            if (syncs < 0) {
                std::printf("the script does not play through under strace\n");
                return 1;
            }
            Tally tally;
            Pool(syncs, o.jobs, [&](int i) {
                Game g = game(fmt::format("sync-{}", i + 1));
                Plan p;
                p.kill = Plan::Kill::AtSync;
                p.sync = i + 1;
                Verdict v = RunTrial(g, p);
                // A game that ran past its sync could be judged kept although no kill was tried.
                // Changing the verdict before Add makes the trial count as bad and keeps its
                // directory.
                if (!v.killed) {
                    v.result = Verdict::Result::Broken;
                    v.details.push_back("strace did not stop the game at this sync");
                }
                tally.Add(fmt::format("kill at sync {}", p.sync), v, g.workDir);
            });
            tally.Print(fmt::format("sync points (all {})", syncs));
            bad += tally.Bad();
            split.insert(tally.splitPairs.begin(), tally.splitPairs.end());
        }
    }

    if (split.empty()) {
        std::printf("pairs split across commits: none\n");
    } else {
        std::printf("pairs split across commits (a kill between them would tear them):\n");
        for (const auto& s : split) std::printf("    %s\n", s.c_str());
    }
    // A split pair fails the run even when each trial was kept, because it shows a gap that a kill
    // could still hit. The shared base directory goes only when neither was found.
    if (bad == 0 && split.empty()) {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    return bad == 0 && split.empty() ? 0 : 1;
}
