// Speed of the picture effects on a 1024 x 768 surface, each beside a memcpy of the
// surface's pixels (3 MB) measured in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/pictures/filters.h"
#include "diridodur/pictures/filters_internal.h"  // a known seed for every run
#include "diridodur/pictures/offscreen_buffer.h"
#include "diridodur/pictures/offscreen_buffer_internal.h"  // no buffer left open between runs
#include "diridodur/pictures/picture_editing.h"
#include "diridodur/pictures/picture_placement.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"

namespace {

using namespace diridodur;

constexpr std::int32_t W = 1024, H = 768;

// A fresh 1024 x 768 window whose pixels all differ, and a w x h picture (every
// pixel drawn) at the canvas's top left.
void setup(std::int32_t w, std::int32_t h) {
    diridodur::platform::headless::install(W, H);
    reset_offscreen_state();
    reset_filters_state();
    static int n = 0;
    open_main_window("effects bench " + std::to_string(n++), W, H, 0);
    clear_pictures();
    transparency_off();
    for (std::int32_t y = 1; y <= h; ++y)
        for (std::int32_t x = 1; x <= w; ++x) set_canvas_pixel(x, y, make_color(x, y, x ^ y));
    register_picture("p", 0, 0, w, h);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) set_pixel(x, y, make_color(x * 3, y * 5, x + y));
}

void BM_MemcpyFramebuffer1024x768(benchmark::State& state) {
    std::vector<Color> a(std::size_t{W} * H, 1), b(std::size_t{W} * H, 2);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * sizeof(Color));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(a.size() * sizeof(Color)));
}
BENCHMARK(BM_MemcpyFramebuffer1024x768)->Unit(benchmark::kMicrosecond);

// 100 x 100 tiles (steps of 99) over the whole surface.
void BM_TilePictureBuffered(benchmark::State& state) {
    setup(100, 100);
    for (auto _ : state) tile_picture_buffered("p");
    state.SetItemsProcessed(state.iterations() * W * H);
    close_main_window();
}
BENCHMARK(BM_TilePictureBuffered)->Unit(benchmark::kMicrosecond);

void BM_SmoothScreen(benchmark::State& state) {
    setup(10, 10);
    for (auto _ : state) smooth("SCREEN");
    state.SetItemsProcessed(state.iterations() * W * H);
    close_main_window();
}
BENCHMARK(BM_SmoothScreen)->Unit(benchmark::kMicrosecond);

void BM_DissolveScreen50(benchmark::State& state) {
    setup(10, 10);
    for (auto _ : state) dissolve("SCREEN", 50);
    state.SetItemsProcessed(state.iterations() * W * H);
    close_main_window();
}
BENCHMARK(BM_DissolveScreen50)->Unit(benchmark::kMicrosecond);

void BM_DrawPictureCenteredBuffered640x480(benchmark::State& state) {
    setup(640, 480);
    for (auto _ : state) draw_picture_centered_buffered("p");
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    close_main_window();
}
BENCHMARK(BM_DrawPictureCenteredBuffered640x480)->Unit(benchmark::kMicrosecond);

void BM_DrawPictureCenteredBuffered640x480Transparent(benchmark::State& state) {
    setup(640, 480);
    set_transparent_color(make_color(5, 5, 5));
    for (auto _ : state) draw_picture_centered_buffered("p");
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    transparency_off();
    close_main_window();
}
BENCHMARK(BM_DrawPictureCenteredBuffered640x480Transparent)->Unit(benchmark::kMicrosecond);

void BM_FlipPictureColor1024x768(benchmark::State& state) {
    setup(W, H);
    for (auto _ : state) flip_picture("p", "COLOR");
    state.SetItemsProcessed(state.iterations() * W * H);
    close_main_window();
}
BENCHMARK(BM_FlipPictureColor1024x768)->Unit(benchmark::kMicrosecond);

// The public pair with a program's own drawing in between: a real display-sized buffer.
void BM_OffscreenBeginDrawEnd640x480(benchmark::State& state) {
    setup(640, 480);
    for (auto _ : state) {
        begin_offscreen();
        draw_picture_offscreen("p", 100, 100);
        end_offscreen();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    close_main_window();
}
BENCHMARK(BM_OffscreenBeginDrawEnd640x480)->Unit(benchmark::kMicrosecond);

}  // namespace
