// The colour tool's full repaint against a plain copy of its framebuffer.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/allocation_counter.h"
#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "hueprobe/colour_notations.h"
#include "hueprobe/hueprobe.h"

namespace {

void BM_RepaintTool(benchmark::State& state) {
    diridodur::platform::headless::install();
    // Set before the start-up, so that files it opens by relative name are looked for in the
    // resources folder.
    diridodur::platform::set_current_directory(std::string(DIRIDODUR_SOURCE_DIR) + "/resources");
    hueprobe::start_up();
    // Done once ahead of the loop: the timing and the allocation count cover repaint_tool alone,
    // not the start-up or this update.
    hueprobe::update_colour_notations();
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) hueprobe::repaint_tool();
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RepaintTool);

void BM_MemcpyToolFramebuffer(benchmark::State& state) {
    // One 4-byte value for each pixel of a 200 x 300 window, 240000 bytes in all. Both vectors are
    // zero-filled before the timing starts.
    std::vector<std::uint32_t> a(200 * 300), b(200 * 300);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * 4);
        // Makes the compiler assume memory is read and changed here, which keeps repeated copies
        // of unchanged data from being merged.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyToolFramebuffer);

}  // namespace
