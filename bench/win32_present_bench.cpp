// Presenting a 1024 x 768 frame on the Windows display, every pixel changed, against a
// memcpy of the same frame: the floor any present reaches. Needs a desktop (under Wine,
// an X display); without one the present is skipped with the reason.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/window/window.h"
#include "diridodur/platform/display/win32/win32_display.h"

namespace {

constexpr int W = 1024, H = 768;

std::vector<diridodur::platform::Color> test_frame(std::uint32_t seed) {
    std::vector<diridodur::platform::Color> f(static_cast<std::size_t>(W) * H);
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<diridodur::platform::Color>((i + seed) * 2654435761u) & 0xFFFFFF;
    return f;
}

// Opens the window once for every benchmark; the reason when there is no desktop.
std::string open_window() {
    static bool opened = false;
    static std::string error;
    if (!opened && error.empty()) {
        if (diridodur::platform::win32::install(error) && diridodur::open_main_window("present", W, H, 0)) opened = true;
        else if (error.empty()) error = "the window did not open";
    }
    return opened ? std::string() : "no desktop: " + error;
}

void BM_Win32PresentFrame(benchmark::State& state) {
    const std::string error = open_window();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    diridodur::platform::Bitmap* fb = diridodur::platform::window_framebuffer(diridodur::main_window_handle());
    const std::vector<diridodur::platform::Color> frames[2] = {test_frame(1), test_frame(2)};
    int n = 0;
    for (auto _ : state) {
        // Every row differs from the frame shown: the whole frame goes to the desktop.
        state.PauseTiming();
        std::memcpy(fb->pixels.data(), frames[n ^= 1].data(), frames[0].size() * sizeof(diridodur::platform::Color));
        diridodur::set_pixel(0, 0, frames[n][0]);  // marks the window as drawn
        state.ResumeTiming();
        diridodur::platform::present_now();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * W * H * 4);
}
BENCHMARK(BM_Win32PresentFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a program mostly presents: a band of rows redrawn (a swatch, a line of text).
void BM_Win32PresentBand(benchmark::State& state) {
    const std::string error = open_window();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    int n = 0;
    for (auto _ : state) {
        const diridodur::platform::Color c = (n ^= 1) ? 0x0000FFu : 0xFF0000u;
        diridodur::fill_rectangle(0, 300, W, 300 + rows, c, c);
        diridodur::platform::present_now();
    }
}
BENCHMARK(BM_Win32PresentBand)->Arg(20)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MemcpyFrame(benchmark::State& state) {
    const std::vector<diridodur::platform::Color> from = test_frame(1);
    std::vector<diridodur::platform::Color> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(diridodur::platform::Color));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * W * H * 4);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
