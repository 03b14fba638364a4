// Speed of the drawing primitives against the memory operations they compete with.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/allocation_counter.h"
#include "diridodur/diridodur.h"
#include "diridodur/platform/raster/device_context.h"  // device contexts below the library
#include "diridodur/platform/display/headless/headless.h"

namespace {

using namespace diridodur;

void open_window(std::int32_t w, std::int32_t h) {
    // The counter outlives each call, so successive windows are named bench0, bench1 and so on,
    // also when one benchmark function is run several times.
    static int n = 0;
    diridodur::platform::headless::install();
    open_main_window("bench" + std::to_string(n++), w, h, 0);
}

// Callers take before after their set-up and call this after the loop, which leaves the set-up out
// of the quotient: 500 allocations over 1000 iterations show as 0.5, and a path that allocates
// nothing shows 0.
void report_allocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_SetPixel(benchmark::State& state) {
    open_window(200, 300);
    const std::size_t before = bench_support::allocations();
    Color c = 0;
    for (auto _ : state) {
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 200; ++x) set_pixel(x, y, c);
        ++c;
    }
    state.SetItemsProcessed(state.iterations() * 200 * 300);
    report_allocations(state, before);
}
BENCHMARK(BM_SetPixel);

void BM_FillRectangleSurface(benchmark::State& state) {
    open_window(200, 300);
    const std::size_t before = bench_support::allocations();
    Color c = 0;
    for (auto _ : state) {
        // Both corners belong to the rectangle: 0 to 199 and 0 to 299 make the 200 x 300 pixels,
        // 240000 bytes, counted below.
        fill_rectangle(0, 0, 199, 299, c, c);
        ++c;
    }
    state.SetBytesProcessed(state.iterations() * 200 * 300 * 4);
    report_allocations(state, before);
}
BENCHMARK(BM_FillRectangleSurface);

void BM_FillRectangle1024x768(benchmark::State& state) {
    open_window(1024, 768);
    const std::size_t before = bench_support::allocations();
    Color c = 0;
    for (auto _ : state) {
        fill_rectangle(0, 0, 1023, 767, c, c);
        ++c;
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
    report_allocations(state, before);
}
BENCHMARK(BM_FillRectangle1024x768);

// Sets the same 240000 bytes as BM_FillRectangleSurface, without a window. ClobberMemory makes the
// compiler treat memory as read, so the writes are not dropped as unused.
void BM_MemsetSurface(benchmark::State& state) {
    std::vector<std::uint32_t> fb(200 * 300);
    int c = 0;
    for (auto _ : state) {
        std::memset(fb.data(), c++ & 0xFF, fb.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 200 * 300 * 4);
}
BENCHMARK(BM_MemsetSurface);

void BM_DrawLinesWidth(benchmark::State& state) {
    open_window(200, 300);
    set_line_style(1, 1, static_cast<std::int32_t>(state.range(0)));
    const std::size_t before = bench_support::allocations();
    // The lines go from slanted to almost upright: the first runs from 0, 0 to 199, 299, the last
    // from 99, 0 to 100, 299.
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) draw_line(i, 0, 199 - i, 299, static_cast<Color>(i));
    state.SetItemsProcessed(state.iterations() * 100);
    report_allocations(state, before);
}
BENCHMARK(BM_DrawLinesWidth)->Arg(1)->Arg(2)->Arg(5);

void BM_DrawText20(benchmark::State& state) {
    open_window(200, 300);
    const std::string line = "Hueprobe 0.01 #FF80C";  // 20 characters
    draw_text(0, 0, line);                             // warm the glyph cache
    // Counted from here, after the first draw, so what that draw allocates stays out of the
    // figure.
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) draw_text(5, 100, line);
    state.SetItemsProcessed(state.iterations());
    report_allocations(state, before);
}
BENCHMARK(BM_DrawText20);

// Copies between two memory device contexts, each with a bitmap of its own, so no window takes
// part. The contexts and bitmaps are made before the count starts.
void BM_BitBlt1024x768(benchmark::State& state) {
    diridodur::platform::headless::install();
    diridodur::platform::Hdc a = diridodur::platform::create_compatible_dc(0), b = diridodur::platform::create_compatible_dc(0);
    diridodur::platform::select_bitmap(a, diridodur::platform::create_compatible_bitmap(a, 1024, 768));
    diridodur::platform::select_bitmap(b, diridodur::platform::create_compatible_bitmap(b, 1024, 768));
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) diridodur::platform::bit_blt(a, 0, 0, 1024, 768, b, 0, 0, diridodur::platform::SRCCOPY);
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
    report_allocations(state, before);
}
BENCHMARK(BM_BitBlt1024x768);

// The counterpart of BM_BitBlt1024x768: the same 3145728 bytes between two plain vectors, so the
// gap between the two results is what bit_blt adds.
void BM_Memcpy1024x768(benchmark::State& state) {
    std::vector<std::uint32_t> a(1024 * 768), b(1024 * 768);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(BM_Memcpy1024x768);

}  // namespace
