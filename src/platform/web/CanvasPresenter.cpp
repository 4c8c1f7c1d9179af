#include "platform/web/CanvasPresenter.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
// ?renderer=software in the page's address asks for the software renderer (benchmarks).
EM_JS(int, popstack_software_asked, (), {
    return new URLSearchParams(location.search).get('renderer') === 'software' ? 1 : 0;
});
// The pixels are read straight from the game's memory (a view, made anew when the memory
// grows or the surface changes); putImageData copies them once.
EM_JS(void, popstack_present_pixels, (const void* pixels, int width, int height), {
    var canvas = Module.canvas;
    var p = Module.popstackPresent || (Module.popstackPresent = {});
    if (p.canvas !== canvas) {
        p.canvas = canvas;
        p.ctx = canvas.getContext('2d', { alpha: false });
        p.image = null;
    }
    if (!p.ctx) return;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (!p.image || p.buffer !== HEAPU8.buffer || p.pixels !== pixels || p.image.width !== width ||
        p.image.height !== height) {
        p.buffer = HEAPU8.buffer;
        p.pixels = pixels;
        p.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                width, height);
    }
    p.ctx.putImageData(p.image, 0, 0);
});
// clang-format on

namespace CanvasPresenter {

bool SoftwareAsked() {
    return popstack_software_asked() != 0;
}

void Present(SDL_Surface* surface) {
    if (!surface || surface->pitch != surface->w * 4) return;
    // The canvas takes bytes R, G, B, A: ARGB8888 words with red and blue swapped, opaque.
    static std::vector<uint32_t> rgba;
    const size_t n = static_cast<size_t>(surface->w) * surface->h;
    rgba.resize(n);
    const auto* in = static_cast<const uint32_t*>(surface->pixels);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = in[i];
        rgba[i] = (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16) | 0xFF000000u;
    }
    popstack_present_pixels(rgba.data(), surface->w, surface->h);
}

}  // namespace CanvasPresenter
