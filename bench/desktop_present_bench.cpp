// Presenting on the desktop's display (SDL on Linux, the Windows display under Wine):
// a 1024 x 768 frame with every pixel changed, a band of 20 rows, and a frame that
// changed nothing, against memcpy of the same pixels: the floor any present reaches.
// Needs a desktop (an X display); without one the presents are skipped with the reason.
// What is drawn before each present is drawn outside the timing, which is the present's
// alone, taken by the wall clock: pausing the benchmark's own timers costs more than a
// small present under Wine, where reading a thread's CPU time asks the system.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/display/desktop_display.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/window.h"

namespace {

namespace platform = diridodur::platform;

// Presents and counts the time of that alone.
void timed_present(benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    platform::present_now();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

constexpr int W = 1024, H = 768;

std::vector<platform::Color> test_frame(std::uint32_t seed) {
    std::vector<platform::Color> f(static_cast<std::size_t>(W) * H);
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<platform::Color>((i + seed) * 2654435761u) & 0xFFFFFF;
    return f;
}

// Opens the window once for every benchmark; the reason when there is no desktop.
std::string open_window() {
    static bool opened = false;
    static std::string error;
    if (!opened && error.empty()) {
        if (platform::install_desktop_display(error) && diridodur::open_main_window("present", W, H, 0)) {
            opened = true;
            while (platform::backend().wait_input(50)) {}  // the window's first events
        } else if (error.empty()) {
            error = "the window did not open";
        }
    }
    return opened ? std::string() : "no desktop: " + error;
}

void BM_PresentFrame(benchmark::State& state) {
    const std::string error = open_window();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<platform::Color> frames[2] = {test_frame(1), test_frame(2)};
    int n = 0;
    for (auto _ : state) {
        // Every row differs from the frame shown: the whole frame goes to the desktop.
        // Taking the window's pixels to draw on counts them all as drawn.
        platform::Bitmap* fb = platform::dc_target(platform::get_dc(diridodur::main_window_handle()));
        std::memcpy(fb->pixels.data(), frames[n ^= 1].data(), frames[0].size() * sizeof(platform::Color));
        timed_present(state);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * W * H * 4);
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

// What a program mostly presents: a band of rows redrawn (a swatch, a line of text).
void BM_PresentBand(benchmark::State& state) {
    const std::string error = open_window();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    int n = 0;
    for (auto _ : state) {
        const platform::Color c = (n ^= 1) ? 0x0000FFu : 0xFF0000u;
        diridodur::fill_rectangle(0, 300, W - 1, 300 + rows - 1, c, c);
        timed_present(state);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * W * rows * 4);
}
BENCHMARK(BM_PresentBand)->Arg(20)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Nothing was drawn since the last present: nothing should go to the desktop.
void BM_PresentNothing(benchmark::State& state) {
    const std::string error = open_window();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::present_now();
    for (auto _ : state) platform::present_now();
}
BENCHMARK(BM_PresentNothing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MemcpyRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::vector<platform::Color> from = test_frame(1);
    std::vector<platform::Color> to(from.size());
    const std::size_t bytes = static_cast<std::size_t>(W) * static_cast<std::size_t>(rows) * sizeof(platform::Color);
    const std::size_t at = rows <= 300 ? std::size_t{300} * W : 0;  // where the band bench draws
    for (auto _ : state) {
        std::memcpy(to.data() + at, from.data() + at, bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MemcpyRows)->Arg(20)->Arg(768)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
