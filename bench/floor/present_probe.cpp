// Preloaded into both programs that bench_startup runs (LD_PRELOAD): notes the monotonic
// time at which the first SDL_RenderPresent returns, and the processor time used by then, in
// the file named by POPSTACK_PRESENT_PROBE, so the start is measured to the first frame on
// screen and not to the end of the process. Neither program knows it is there.
#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool noted = false;
    if (real) real(renderer);
    if (noted) return;
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage used{};
    getrusage(RUSAGE_SELF, &used);  // every thread's processor time so far
    const double cpuMs = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 +
                         (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3;
    const char* path = std::getenv("POPSTACK_PRESENT_PROBE");
    if (!path) return;
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld %ld %.3f\n", static_cast<long long>(now.tv_sec), now.tv_nsec, cpuMs);
        std::fclose(f);
    }
}
