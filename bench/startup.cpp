// Cold start of the game against the floor: the game with `--frames 1` and a bare SDL
// program (bench/floor/bare_window.cpp) that opens the same 540 x 960 window and presents one
// frame, run in turns under the same display. Prints every run, the medians, the ratio of the
// game's time to its first presented frame to the floor's (a preloaded probe,
// bench/floor/present_probe.cpp, notes when the first SDL_RenderPresent returns), the same
// for the whole run to the exit, and both peak memories (maximum resident set size).
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench_startup [--runs N]
//
// The game keeps its art in a cache directory of the benchmark's own; the first, untimed run
// fills it and is reported apart ("cold cache"), as a player's first start would be.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDir.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
    double firstFrameMs = 0;
    double firstFrameCpuMs = 0;  // processor time of all threads by the first frame
    double ms = 0;               // to the exit
    double peakMiB = 0;
    bool ok = false;
};

std::string g_probe, g_probeFile;

// Runs `argv` with stdout and stderr dropped, XDG_CACHE_HOME set and the probe preloaded.
Sample Run(const std::vector<std::string>& argv, const std::string& cacheHome) {
    std::remove(g_probeFile.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        setenv("LD_PRELOAD", g_probe.c_str(), 1);
        setenv("POPSTACK_PRESENT_PROBE", g_probeFile.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    Sample s;
    if (pid < 0) return s;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return s;
    s.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    s.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    long long sec = 0;
    long nsec = 0;
    FILE* f = std::fopen(g_probeFile.c_str(), "r");
    bool presented = f && std::fscanf(f, "%lld %ld %lf", &sec, &nsec, &s.firstFrameCpuMs) == 3;
    if (f) std::fclose(f);
    // steady_clock is CLOCK_MONOTONIC, the probe's clock.
    auto at = std::chrono::steady_clock::time_point(std::chrono::seconds(sec) +
                                                    std::chrono::nanoseconds(nsec));
    s.firstFrameMs = std::chrono::duration<double, std::milli>(at - start).count();
    s.ok = presented && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (!std::getenv("DISPLAY")) {
        std::printf("startup: no display; run under xvfb-run\n");
        return 0;
    }
    fs::path here = fs::absolute(argv[0]).parent_path();
    std::string game = (here / "popstack").string(), floor = (here / "bench_bare_window").string();
    g_probe = (here / "libbench_present_probe.so").string();
    for (const std::string& p : {game, floor, g_probe})
        if (!fs::exists(p)) {
            std::fprintf(stderr, "startup: %s is missing (build it first)\n", p.c_str());
            return 1;
        }
    const BenchDir bench("startup");
    fs::path dir = bench.dir();
    g_probeFile = (dir / "present").string();
    std::string cache = (dir / "cache").string(), data = (dir / "data").string();
    std::vector<std::string> gameArgs{game, "--frames", "1", "--data-dir", data};

    Sample cold = Run(gameArgs, cache);
    Run({floor}, cache);  // the floor's libraries into the page cache as well
    std::vector<double> floorCpu, gameCpu, floorFirst, gameFirst, floorMs, gameMs, floorMiB,
        gameMiB;
    std::printf("%-4s %-28s %-28s %-22s\n", "", "first frame ms", "exit ms", "peak MiB");
    std::printf("%-4s %13s %14s %13s %14s %10s %11s\n", "run", "floor", "game", "floor", "game",
                "floor", "game");
    for (int i = 0; i < runs; ++i) {
        Sample f = Run({floor}, cache);
        Sample g = Run(gameArgs, cache);
        if (!f.ok || !g.ok) {
            std::fprintf(stderr, "startup: run %d failed (floor %d, game %d)\n", i + 1, f.ok, g.ok);
            return 1;
        }
        std::printf("%-4d %13.1f %14.1f %13.1f %14.1f %10.1f %11.1f\n", i + 1, f.firstFrameMs,
                    g.firstFrameMs, f.ms, g.ms, f.peakMiB, g.peakMiB);
        floorCpu.push_back(f.firstFrameCpuMs);
        gameCpu.push_back(g.firstFrameCpuMs);
        floorFirst.push_back(f.firstFrameMs);
        gameFirst.push_back(g.firstFrameMs);
        floorMs.push_back(f.ms);
        gameMs.push_back(g.ms);
        floorMiB.push_back(f.peakMiB);
        gameMiB.push_back(g.peakMiB);
    }
    double ff = Median(floorFirst), gf = Median(gameFirst);
    double fm = Median(floorMs), gm = Median(gameMs);
    double fp = Median(floorMiB), gp = Median(gameMiB);
    std::printf("\nmedians of %d runs\n", runs);
    std::printf("first frame: floor %.1f ms, game %.1f ms, ratio %.2f (target <= 1.30)\n", ff, gf,
                gf / ff);
    std::printf("processor time by the first frame: floor %.1f ms, game %.1f ms\n",
                Median(floorCpu), Median(gameCpu));
    std::printf("to the exit: floor %.1f ms, game %.1f ms, ratio %.2f\n", fm, gm, gm / fm);
    std::printf("peak memory: floor %.1f MiB, game %.1f MiB, +%.1f MiB (target <= +20)\n", fp, gp,
                gp - fp);
    std::printf("first start with an empty cache: first frame %.1f ms, exit %.1f ms, %.1f MiB\n",
                cold.firstFrameMs, cold.ms, cold.peakMiB);
    return 0;
}
