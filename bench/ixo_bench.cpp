// Speed of the ixo reader on whole 1024 x 768 pictures in both compact versions, of
// loading the default skin, and a plain memchr pass over the same file text as the
// floor no reader of that text can beat.

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/bench_folder.h"
#include "diridodur/objects/skin.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace {

using namespace diridodur;

constexpr int W = 1024, H = 768;

// A coordinate of the i command: characters whose codes add up to v, none of them
// one that ends a value.
std::string code_sum(int v) {
    std::string out;
    while (v > 0) {
        int b = v < 255 ? v : 255;
        while (b == ',' || b == 'c' || b == 'i' || b == 'p' || b == '}') --b;
        out.push_back(static_cast<char>(b));
        v -= b;
    }
    return out;
}

// Every pixel set, row by row, in bands of colour: a new colour every 16 pixels.
std::string picture_text(bool dense) {
    std::string s = dense ? "{*kind=ixo2*" : "{*kind=ixo1*";
    s += "[BK(0,0,0)][LENGTH(1024)][WIDTH(768)]&";
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x) {
            if (x % 16 == 1) {
                s += 'c';
                s += std::to_string(x / 4);
                s += ',';
                s += std::to_string(y / 3);
                s += ',';
                s += std::to_string((x + y) % 256);
            }
            s += dense ? 'i' : 'p';
            s += dense ? code_sum(x) : std::to_string(x);
            s += ',';
            s += dense ? code_sum(y) : std::to_string(y);
        }
    return s + "}";
}

// Both pictures in a directory of their own, which becomes the current one.
struct IxoFiles {
    bench_support::BenchFolder folder{"ixo_bench"};
    std::string ixo1, ixo2;
    IxoFiles() {
        ixo1 = picture_text(false);
        ixo2 = picture_text(true);
        std::ofstream("picture1.ixo", std::ios::binary).write(ixo1.data(), static_cast<std::streamsize>(ixo1.size()));
        std::ofstream("picture2.ixo", std::ios::binary).write(ixo2.data(), static_cast<std::streamsize>(ixo2.size()));
    }
};

IxoFiles& files() {
    static IxoFiles f;
    return f;
}

void load_whole_picture(benchmark::State& state, const char* name, const std::string& text) {
    diridodur::platform::headless::install();
    clear_pictures();
    set_load_position(0, 0);
    load_ixo_picture(name);  // the file is in the page cache, the canvas pages are mapped
    std::int64_t n = 0;
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        if (++n % PICTURE_SLOTS == 0) {  // keep the table from filling up
            state.PauseTiming();
            clear_pictures();
            state.ResumeTiming();
        }
        load_ixo_picture(name);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench_support::allocations() - before) /
                                                       static_cast<double>(state.iterations()));
}

void BM_LoadIxo1Picture1024x768(benchmark::State& state) { load_whole_picture(state, "picture1", files().ixo1); }
BENCHMARK(BM_LoadIxo1Picture1024x768)->Unit(benchmark::kMillisecond);

void BM_LoadIxo2Picture1024x768(benchmark::State& state) { load_whole_picture(state, "picture2", files().ixo2); }
BENCHMARK(BM_LoadIxo2Picture1024x768)->Unit(benchmark::kMillisecond);

// The text in memory, searched for the one "}" at its end.
void memchr_pass(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        const void* end = std::memchr(text.data(), '}', text.size());
        benchmark::DoNotOptimize(end);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_MemchrIxo1Text(benchmark::State& state) { memchr_pass(state, files().ixo1); }
BENCHMARK(BM_MemchrIxo1Text)->Unit(benchmark::kMillisecond);

void BM_MemchrIxo2Text(benchmark::State& state) { memchr_pass(state, files().ixo2); }
BENCHMARK(BM_MemchrIxo2Text)->Unit(benchmark::kMillisecond);

// The 34 pieces of the default skin from the repository's resource folder.
void BM_LoadDefaultSkin(benchmark::State& state) {
    diridodur::platform::headless::install();
    const std::string previous = diridodur::platform::current_directory();
    diridodur::platform::set_current_directory(std::string(DIRIDODUR_SOURCE_DIR) + "/resources");
    for (auto _ : state) {
        state.PauseTiming();
        clear_pictures();  // room for the 34 entries
        state.ResumeTiming();
        load_skin("Slate");
    }
    transparency_off();
    diridodur::platform::set_current_directory(previous);
}
BENCHMARK(BM_LoadDefaultSkin)->Unit(benchmark::kMicrosecond);

}  // namespace
