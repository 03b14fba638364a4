// Speed of the viewer with 12-megapixel photos: a fitted load against libjpeg-turbo's
// decoding at the same scaling factor plus one copy of the result, baseline and
// progressive; moving to the next photo as the viewer does it (fitted load into the
// picture area and its draw there); undoing one effect on a
// picture filling the canvas room; resident memory over twenty photos.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/pictures/picture_store_internal.h"  // drops each photo as the viewer does
#include "examples/viewer/undo.h"
#include "examples/viewer/view.h"

namespace {

using namespace diridodur;

constexpr int PHOTO_W = 4032, PHOTO_H = 3024;
constexpr int AREA_W = 830, AREA_H = 676;  // the viewer's picture area
constexpr int SKIN_ROWS = 455;             // canvas rows the viewer's skin takes: 769 are left

// Smooth shapes with fine noise on top, at the quality and sampling of a camera file.
std::vector<unsigned char> photo_like(int w, int h, bool progressive, int seed) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    std::mt19937 noise(static_cast<unsigned>(seed));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            const int n = static_cast<int>(noise() % 25);
            p[0] = static_cast<unsigned char>((x * 200 / w + n + ((x / 97 + y / 61) % 3) * 20) & 0xFF);
            p[1] = static_cast<unsigned char>((y * 220 / h + n + seed * 9) & 0xFF);
            p[2] = static_cast<unsigned char>((((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) / 20000 + n) & 0xFF);
        }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, progressive ? TJFLAG_PROGRESSIVE : 0);
    std::vector<unsigned char> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

// Photos in a folder of their own, removed at the end.
struct Photos {
    std::string dir;
    std::vector<std::string> paths;
    std::vector<unsigned char> first;  // the bytes of the first
    Photos(int count, bool progressive) {
        dir = "/tmp/viewer_bench_" + std::to_string(diridodur::platform::current_process_id());
        std::filesystem::create_directories(dir);
        for (int i = 0; i < count; ++i) {
            // Two kinds of content are enough: every file is read and decoded anew.
            const std::vector<unsigned char> bytes = photo_like(PHOTO_W, PHOTO_H, progressive, i % 2);
            if (i == 0) first = bytes;
            paths.push_back(dir + "/photo" + std::to_string(i) + ".jpg");
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~Photos() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// tjDecompress2 at the scaled size w x h plus one memcpy of its result.
void decode_scaled_plus_copy(benchmark::State& state, bool progressive, int w, int h) {
    Photos photo(1, progressive);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4), copy(out.size());
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(tj, photo.first.data(), photo.first.size(), out.data(), w, w * 4, h, TJPF_RGBX, 0);
        std::memcpy(copy.data(), out.data(), out.size());
        benchmark::DoNotOptimize(copy.data());
    }
    tjDestroy(tj);
}

void fitted_load(benchmark::State& state, bool progressive) {
    diridodur::platform::headless::install();
    Photos photo(1, progressive);
    clear_pictures();
    set_load_position(0, SKIN_ROWS);
    FittedLoad f;
    for (auto _ : state) {
        f = load_jpeg_fitted(photo.paths[0], "shown", AREA_W, AREA_H);
        remove_picture_entry("shown");
    }
    if (!f.loaded) state.SkipWithError("the photo was refused");
    state.counters["width"] = f.width;
    state.counters["height"] = f.height;
}

// 830 x 623 from the quarter scale, 1008 x 756.
void BM_TjDecompress2QuarterPlusMemcpy4032x3024(benchmark::State& s) { decode_scaled_plus_copy(s, false, 1008, 756); }
BENCHMARK(BM_TjDecompress2QuarterPlusMemcpy4032x3024)->Unit(benchmark::kMillisecond);
void BM_LoadJpegFitted4032x3024To830x676(benchmark::State& s) { fitted_load(s, false); }
BENCHMARK(BM_LoadJpegFitted4032x3024To830x676)->Unit(benchmark::kMillisecond);
void BM_TjDecompress2QuarterPlusMemcpyProgressive(benchmark::State& s) { decode_scaled_plus_copy(s, true, 1008, 756); }
BENCHMARK(BM_TjDecompress2QuarterPlusMemcpyProgressive)->Unit(benchmark::kMillisecond);
void BM_LoadJpegFittedProgressive4032x3024To830x676(benchmark::State& s) { fitted_load(s, true); }
BENCHMARK(BM_LoadJpegFittedProgressive4032x3024To830x676)->Unit(benchmark::kMillisecond);

// The viewer's next photo: decoded at 1/4 (1008 x 756), reduced once to 830 x 623 and
// shown; its reference is BM_TjDecompress2QuarterPlusMemcpy4032x3024.
void BM_ViewerNextPhoto4032x3024(benchmark::State& state) {
    diridodur::platform::headless::install();
    open_main_window("viewer bench", 1020, 700, 0);
    Photos photos(2, false);
    clear_pictures();
    set_load_position(0, SKIN_ROWS);
    viewer::start_view(190, 0, AREA_W, AREA_H);
    std::size_t k = 0;
    bool loaded = true;
    for (auto _ : state) {
        loaded = viewer::open_picture(photos.paths[k++ % 2]) && loaded;
        viewer::show_picture(false);
    }
    if (!loaded) state.SkipWithError("a photo was refused");
}
BENCHMARK(BM_ViewerNextPhoto4032x3024)->Unit(benchmark::kMillisecond);

void BM_UndoOneEffect2048x769(benchmark::State& state) {
    diridodur::platform::headless::install();
    clear_pictures();
    viewer::forget_undo();
    for (int y = SKIN_ROWS + 1; y <= CANVAS_HEIGHT; ++y)
        for (int x = 1; x <= CANVAS_WIDTH; ++x) set_canvas_pixel(x, y, make_color(x, y, x ^ y));
    register_picture("shown", 0, SKIN_ROWS, CANVAS_WIDTH, CANVAS_HEIGHT);  // 2048 x 769 drawn
    for (auto _ : state) {
        state.PauseTiming();
        viewer::remember_picture("shown");
        flip_picture("shown", "COLOR");
        state.ResumeTiming();
        viewer::undo_last("shown");
    }
}
BENCHMARK(BM_UndoOneEffect2048x769)->Unit(benchmark::kMillisecond);

double resident_mib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // in kB
    return 0;
}

// Twenty photos opened one after another as the viewer opens them: what stays resident.
void BM_ResidentOverTwentyPhotos(benchmark::State& state) {
    diridodur::platform::headless::install();
    open_main_window("viewer bench", 1020, 700, 0);
    Photos photos(20, false);
    clear_pictures();
    set_load_position(0, SKIN_ROWS);
    viewer::start_view(190, 0, AREA_W, AREA_H);
    double first = 0, last = 0, most = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < photos.paths.size(); ++i) {
            viewer::open_picture(photos.paths[i]);
            viewer::show_picture(false);
            const double now = resident_mib();
            if (i == 0) first = now;
            most = std::max(most, now);
            last = now;
        }
    }
    state.counters["MiB after first"] = first;
    state.counters["MiB after twentieth"] = last;
    state.counters["MiB most"] = most;
}
BENCHMARK(BM_ResidentOverTwentyPhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
