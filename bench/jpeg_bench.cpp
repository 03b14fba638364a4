// Speed of the JPEG reader against libjpeg-turbo's decoding alone: loading a
// 2048 x 769 photo-like file into the canvas, and tiling a 64 x 64 file over the
// surface, beside one decode plus one full-surface copy.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace {

using namespace diridodur;

// Smooth shapes with fine noise on top, at the quality and sampling of a camera file.
std::vector<unsigned char> photo_like(int w, int h) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    std::mt19937 noise(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            const int n = static_cast<int>(noise() % 25);
            p[0] = static_cast<unsigned char>((x * 200 / w + n + ((x / 97 + y / 61) % 3) * 20) & 0xFF);
            p[1] = static_cast<unsigned char>((y * 220 / h + n) & 0xFF);
            p[2] = static_cast<unsigned char>((((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) / 2000 + n) & 0xFF);
        }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 85, 0);
    std::vector<unsigned char> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

// The file in a directory of its own, which becomes the current one.
struct JpegFile {
    bench_support::BenchFolder folder{"jpeg_bench"};
    std::vector<unsigned char> bytes;
    JpegFile(int w, int h) : bytes(photo_like(w, h)) {
        std::ofstream("p.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

void decode_alone(benchmark::State& state, int w, int h) {
    JpegFile file(w, h);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(tj, file.bytes.data(), file.bytes.size(), out.data(), w, w * 4, h, TJPF_RGBX, 0);
        benchmark::DoNotOptimize(out.data());
    }
    tjDestroy(tj);
    state.counters["file bytes"] = static_cast<double>(file.bytes.size());
}

void BM_TjDecompress2Alone2048x769(benchmark::State& state) { decode_alone(state, 2048, 769); }
BENCHMARK(BM_TjDecompress2Alone2048x769)->Unit(benchmark::kMillisecond);

void BM_LoadJpegPicture2048x769(benchmark::State& state) {
    diridodur::platform::headless::install();
    JpegFile file(2048, 769);
    clear_pictures();
    load_jpeg_picture("p.jpg");  // the canvas pages are mapped, the buffers made
    std::int64_t n = 0;
    for (auto _ : state) {
        if (++n % PICTURE_SLOTS == 0) {  // keep the table from filling up
            state.PauseTiming();
            clear_pictures();
            state.ResumeTiming();
        }
        load_jpeg_picture("p.jpg");
    }
    if (diridodur::platform::headless::message_boxes().size() != 0) state.SkipWithError("the file was refused");
}
BENCHMARK(BM_LoadJpegPicture2048x769)->Unit(benchmark::kMillisecond);

// One decode of the 64 x 64 file plus one copy of a whole 1024 x 768 surface: what
// tiling that file over such a surface costs at least.
void BM_Decode64x64PlusSurfaceCopy(benchmark::State& state) {
    JpegFile file(64, 64);
    std::vector<unsigned char> out(64 * 64 * 4);
    std::vector<Color> surface_a(1024 * 768, 1), surface_b(1024 * 768, 2);
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(tj, file.bytes.data(), file.bytes.size(), out.data(), 64, 64 * 4, 64, TJPF_RGBX, 0);
        std::memcpy(surface_b.data(), surface_a.data(), surface_a.size() * sizeof(Color));
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(surface_b.data());
    }
    tjDestroy(tj);
}
BENCHMARK(BM_Decode64x64PlusSurfaceCopy)->Unit(benchmark::kMicrosecond);

void BM_DrawJpegTiled64x64Over1024x768(benchmark::State& state) {
    diridodur::platform::headless::install();
    open_main_window("jpeg bench", 1024, 768, 0);
    JpegFile file(64, 64);
    draw_jpeg_tiled("p.jpg");
    for (auto _ : state) draw_jpeg_tiled("p.jpg");
    if (diridodur::platform::headless::message_boxes().size() != 0) state.SkipWithError("the file was refused");
}
BENCHMARK(BM_DrawJpegTiled64x64Over1024x768)->Unit(benchmark::kMicrosecond);

}  // namespace
