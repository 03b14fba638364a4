// Speed of the JPEG reader on Windows against the Windows Imaging Component's own
// decoding of the same file into memory: loading a 2048 x 769 photo-like file into the
// canvas, which decodes through WIC, probes the file first and copies the rows in.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include "bench/bench_folder.h"
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/codecs/wic/wic.h"
#include "diridodur/platform/codecs/wic/wic_jpeg_encoder.h"

namespace {

using namespace diridodur;

// Smooth shapes with fine noise on top, as the Linux JPEG benchmark makes its file.
std::vector<std::uint8_t> photo_like(int w, int h) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    std::mt19937 noise(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            const int n = static_cast<int>(noise() % 25);
            p[0] = static_cast<std::uint8_t>((x * 200 / w + n + ((x / 97 + y / 61) % 3) * 20) & 0xFF);
            p[1] = static_cast<std::uint8_t>((y * 220 / h + n) & 0xFF);
            p[2] = static_cast<std::uint8_t>((((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) / 2000 + n) & 0xFF);
        }
    return diridodur::platform::win32::wic_encode_jpeg(rgb.data(), w, h, 85);
}

// The file in a directory of its own, which becomes the current one.
struct JpegFile {
    bench_support::BenchFolder folder{"wic_jpeg_bench"};
    std::vector<std::uint8_t> bytes;
    JpegFile(int w, int h) : bytes(photo_like(w, h)) {
        std::ofstream("p.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

void BM_WicDecodeAlone2048x769(benchmark::State& state) {
    JpegFile file(2048, 769);
    if (file.bytes.empty()) state.SkipWithError("WIC could not encode the file");
    std::vector<std::uint32_t> out(std::size_t{2048} * 769);
    std::int32_t w = 0, h = 0;
    for (auto _ : state) {
        if (diridodur::platform::win32::wic_decode(file.bytes.data(), file.bytes.size(), 65535, 2048, 769, w, h, out.data(),
                                        nullptr) != diridodur::platform::win32::WicResult::ok)
            state.SkipWithError("WIC refused the file");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file bytes"] = static_cast<double>(file.bytes.size());
}
BENCHMARK(BM_WicDecodeAlone2048x769)->Unit(benchmark::kMillisecond);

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

}  // namespace
