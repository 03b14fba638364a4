// Loading a PNG picture far larger than the canvas: a grey 16384 x 16384 file of a few
// hundred kilobytes, read into the canvas at the load position and fitted into a
// viewer's window. Only the rows that are kept may cost memory; the peak resident size
// is reported beside the time.

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "bench/bench_folder.h"
#include "diridodur/pictures/png_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"

namespace {

using namespace diridodur;

constexpr png_uint_32 SIDE = 16384;

// huge.png in a folder of its own, which becomes the current one: grey rows of a few
// bands, so that it compresses as a scanned page does.
struct HugePng {
    bench_support::BenchFolder folder{"png_bench"};
    HugePng() {
        std::FILE* f = std::fopen("huge.png", "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) std::abort();
        png_init_io(png, f);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, SIDE, SIDE, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(SIDE);
        for (png_uint_32 y = 0; y < SIDE; ++y) {
            for (png_uint_32 x = 0; x < SIDE; ++x) row[x] = static_cast<png_byte>((x / 1024 + y / 1024) * 8);
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
};

// Made once for the whole run.
void make_huge_png() { static HugePng file; }

void report_peak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadPngPicture16384Square(benchmark::State& state) {
    diridodur::platform::headless::install();
    make_huge_png();
    for (auto _ : state) {
        clear_pictures();
        load_png_picture("huge.png");
    }
    report_peak(state);
}
BENCHMARK(BM_LoadPngPicture16384Square)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LoadPngFitted16384Square(benchmark::State& state) {
    diridodur::platform::headless::install();
    make_huge_png();
    for (auto _ : state) {
        clear_pictures();
        benchmark::DoNotOptimize(load_png_fitted("huge.png", "shown", 830, 676));
    }
    report_peak(state);
}
BENCHMARK(BM_LoadPngFitted16384Square)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
