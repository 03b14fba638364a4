// Speed of the picture store and the BMP reader against the memory operations they
// compete with.

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_folder.h"
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace {

using namespace diridodur;

// Rows are stored without padding: 2048 pixels of 3 bytes make 6144, a multiple of the 4 bytes BMP
// rows are aligned to. The file is therefore 54 bytes of headers plus 6144 * 769, or 4724790
// bytes. A width such as 2047 would need padding added to this sum.
constexpr std::int32_t BMP_W = 2048, BMP_H = 769;
constexpr std::size_t BMP_FILE_BYTES = 54 + std::size_t{BMP_W} * 3 * BMP_H;

// `before` has to be read after the set-up and just ahead of the loop. Pausing the timer does not
// pause this count, so what is allocated in paused stretches is averaged in too.
void report_allocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench_support::allocations() - before) /
                                                       static_cast<double>(state.iterations()));
}

// A 2048 x 769 24-bit file in a directory of its own, which becomes the current one.
struct BigBmp {
    // Members are initialised before the constructor's body runs, so the relative name big.bmp
    // below already lands in this folder.
    bench_support::BenchFolder folder{"picture_bench"};
    BigBmp() {
        std::vector<std::uint8_t> b(BMP_FILE_BYTES, 0);
        b[0] = 'B', b[1] = 'M';
        // BMP numbers are little-endian, lowest byte first: 2048 is written as 00 08 00 00.
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        // Pixel data offset, info header size, width and height; then one plane and 24 bits per
        // pixel. The fields left at zero include the compression, which means plain pixels, and
        // the positive height means rows stored bottom up.
        put32(10, 54), put32(14, 40), put32(18, BMP_W), put32(22, BMP_H);
        b[26] = 1, b[28] = 24;
        // Only the low 8 bits are kept: byte 54 is 378 - 256 = 122. The shifted term moves the
        // pattern on by one every 512 bytes.
        for (std::size_t i = 54; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written before a load opens it.
        std::ofstream("big.bmp", std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                          static_cast<std::streamsize>(b.size()));
    }
};

void BM_LoadBmpPicture2048x769(benchmark::State& state) {
    diridodur::platform::headless::install();
    BigBmp file;
    clear_pictures();
    load_bmp_picture("big");  // the file is in the page cache, the canvas pages are mapped
    std::int64_t n = 0;
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        // Counting the load before the loop, no more than PICTURE_SLOTS loads follow one clearing:
        // with 100 slots, that one and n = 1 to 99, then n = 100 to 199.
        if (++n % PICTURE_SLOTS == 0) {  // keep the table from filling up
            state.PauseTiming();
            clear_pictures();
            state.ResumeTiming();
        }
        load_bmp_picture("big");
    }
    // The same byte count as in BM_MemcpyBmpFileBytes, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BMP_FILE_BYTES));
    report_allocations(state, before);
}
BENCHMARK(BM_LoadBmpPicture2048x769)->Unit(benchmark::kMicrosecond);

void BM_MemcpyBmpFileBytes(benchmark::State& state) {
    std::vector<std::uint8_t> a(BMP_FILE_BYTES, 1), b(BMP_FILE_BYTES, 2);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BMP_FILE_BYTES));
}
BENCHMARK(BM_MemcpyBmpFileBytes)->Unit(benchmark::kMicrosecond);

// A 200 x 75 picture (ixo-shaped entry: every pixel of it is drawn).
void draw_200x75(benchmark::State& state, bool transparency) {
    // The library may call a benchmark several times while it settles the iteration count, so
    // window, canvas and entry are set up anew on each call.
    diridodur::platform::headless::install();
    static int n = 0;
    open_main_window("picture bench " + std::to_string(n++), 300, 200, 0);
    clear_pictures();
    for (std::int32_t x = 1; x <= 200; ++x)
        for (std::int32_t y = 1; y <= 75; ++y) set_canvas_pixel(x, y, make_color(x, y, x ^ y));
    register_picture("p", 0, 0, 200, 75);
    // No pixel has this colour: only x = 5, y = 5 gives the first two parts, and there x ^ y is 0.
    // The transparent run thus draws the same pixels as the plain one.
    if (transparency) set_transparent_color(make_color(5, 5, 5));
    else transparency_off();
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) draw_picture("p", 10, 20);
    state.SetItemsProcessed(state.iterations() * 200 * 75);
    report_allocations(state, before);
    // The setting outlives this function, and a later benchmark would otherwise draw with it.
    transparency_off();
    close_main_window();
}

void BM_DrawPicture200x75(benchmark::State& state) { draw_200x75(state, false); }
BENCHMARK(BM_DrawPicture200x75);

void BM_DrawPicture200x75Transparent(benchmark::State& state) { draw_200x75(state, true); }
BENCHMARK(BM_DrawPicture200x75Transparent);

// 100 entries; the first one registered is the last one a lookup reaches.
void find_among_100(benchmark::State& state, const std::string& name) {
    // An earlier run leaves the table full, so it is emptied before all its slots are filled
    // again.
    clear_pictures();
    for (int i = 1; i <= PICTURE_SLOTS; ++i) register_picture("skin piece " + std::to_string(i), i, i, i + 20, i + 10);
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) benchmark::DoNotOptimize(find_picture(name));
    report_allocations(state, before);
}

// Asked for in capitals though registered in small letters, so it is a hit only where case is
// ignored.
void BM_FindPicture100First(benchmark::State& state) { find_among_100(state, "SKIN PIECE 1"); }
BENCHMARK(BM_FindPicture100First);

// Shares its length and first 13 characters with "skin piece 100", so that entry is told apart
// only by the last character.
void BM_FindPicture100Miss(benchmark::State& state) { find_among_100(state, "skin piece 101"); }
BENCHMARK(BM_FindPicture100Miss);

void BM_FindPicture100Last(benchmark::State& state) { find_among_100(state, "skin piece 100"); }
BENCHMARK(BM_FindPicture100Last);

}  // namespace
