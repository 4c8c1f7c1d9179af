// The floor the game's cold start is measured against: a bare SDL program that opens a window
// of the game's size (540 x 960), presents one cleared frame the way the game does (an
// accelerated renderer with vsync, software when there is none) and quits.
//
// In the browser, with `loop` in the page's address, it instead opens a window of the
// viewport's size, as the game does, and clears and presents it at every display frame: the
// floor of the frames a second the browser shows a page of that size (bench/web_scene_frames).
#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
SDL_Renderer* g_renderer = nullptr;
int g_frame = 0;

void DrawFrame() {
    const Uint8 shade = (++g_frame & 1) ? 40 : 30;
    SDL_SetRenderDrawColor(g_renderer, shade, shade, 50, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderPresent(g_renderer);
}
}  // namespace
#endif

int main(int, char**) {
    int w = 540, h = 960;
    bool loop = false;
#ifdef __EMSCRIPTEN__
    loop = EM_ASM_INT({ return location.search.indexOf('loop') >= 0 ? 1 : 0; }) != 0;
    if (loop) {
        w = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
        h = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
#ifdef __EMSCRIPTEN__
    if (loop) {
        g_renderer = renderer;
        emscripten_set_main_loop(DrawFrame, 0, 1);  // the page goes on; main does not return
    }
#endif
    (void)loop;
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
