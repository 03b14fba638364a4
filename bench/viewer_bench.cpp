// Speed of the viewer with 12-megapixel photos: a fitted load against libjpeg-turbo's
// decoding at the same scaling factor plus one copy of the result, baseline and
// progressive; moving to the next photo as the viewer does it (fitted load into the
// picture area and its draw there); undoing one effect on a
// picture filling the canvas room; zoom steps, the first zoom past the pixels the
// store holds, and the slideshow's change to a photo decoded ahead and its longest pass
// between looks for input; resident memory
// over twenty photos.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/pictures/picture_store_internal.h"  // drops each photo as the viewer does
#include "examples/viewer/decode_thread.h"
#include "examples/viewer/slideshow.h"
#include "examples/viewer/undo.h"
#include "examples/viewer/view.h"
#include "examples/viewer/zoom.h"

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

// The viewer's window with a photo open, fitted, as the viewer shows it.
void open_photo_in_viewer(const std::string& path) {
    diridodur::platform::headless::install();
    open_main_window("viewer bench", 1020, 700, 0);
    clear_pictures();
    set_load_position(0, SKIN_ROWS);
    viewer::start_view(190, 0, AREA_W, AREA_H);
    viewer::open_picture(path);
    viewer::show_picture(false);
}

// One zoom step up from the level the argument names and its drawing, at the area's
// centre: up to the size the store holds the photo at (25 % here) it is drawn from the
// store, past it from the file's own pixels, decoded once (on their thread) before the
// timing.
void BM_ViewerZoomStepUpFromLevel4032x3024(benchmark::State& state) {
    static Photos photo(1, false);
    open_photo_in_viewer(photo.paths[0]);
    viewer::zoom_to_percent(100, -1, -1);
    viewer::show_picture(false);
    viewer::wait_for_all_decoding();
    if (!viewer::full_pixels_arrived()) state.SkipWithError("the file's own pixels did not come");
    const double from = viewer::ZOOM_LEVELS[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        viewer::zoom_to_percent(from, -1, -1);
        state.ResumeTiming();
        viewer::zoom_by_steps(1, -1, -1);
        viewer::show_picture(false);
    }
    state.counters["from %"] = from;
}
BENCHMARK(BM_ViewerZoomStepUpFromLevel4032x3024)
    ->DenseRange(0, static_cast<int>(viewer::ZOOM_LEVELS.size()) - 2)
    ->Unit(benchmark::kMillisecond);

// The first zoom past what the store holds, on the viewer's thread: drawn at 100 % from
// the store's pixels enlarged while the file's own start decoding on a thread of their
// own (that thread's time is not the viewer's, and is left out by pausing).
void BM_ViewerFirstZoomTo100Percent4032x3024(benchmark::State& state) {
    Photos photo(1, false);
    open_photo_in_viewer(photo.paths[0]);
    for (auto _ : state) {
        state.PauseTiming();
        viewer::open_picture(photo.paths[0]);  // forgets the file's pixels
        state.ResumeTiming();
        viewer::zoom_to_percent(100, -1, -1);
        viewer::show_picture(false);
        state.PauseTiming();
        viewer::wait_for_all_decoding();
        viewer::fit_view();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewerFirstZoomTo100Percent4032x3024)->Unit(benchmark::kMillisecond);

// From that first zoom to the file's own pixels on show: the decoding on its thread,
// their taking and the drawing again, in the time a person waits and the CPU of both
// threads.
void BM_ViewerFirstZoomUntilSharp4032x3024(benchmark::State& state) {
    Photos photo(1, false);
    open_photo_in_viewer(photo.paths[0]);
    bool sharp = true;
    for (auto _ : state) {
        state.PauseTiming();
        viewer::open_picture(photo.paths[0]);
        state.ResumeTiming();
        viewer::zoom_to_percent(100, -1, -1);
        viewer::show_picture(false);
        viewer::wait_for_all_decoding();
        sharp = viewer::full_pixels_arrived() && sharp;
        viewer::show_picture(false);
        state.PauseTiming();
        viewer::fit_view();
        state.ResumeTiming();
    }
    if (!sharp) state.SkipWithError("the file's own pixels did not come");
}
BENCHMARK(BM_ViewerFirstZoomUntilSharp4032x3024)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The slideshow's change: the next photo, decoded while the one before showed, shown;
// beside BM_ViewerNextPhoto4032x3024, which reads its file.
void BM_SlideshowChangeToPhotoDecodedAhead4032x3024(benchmark::State& state) {
    Photos photos(2, false);
    open_photo_in_viewer(photos.paths[0]);
    std::size_t k = 1;
    viewer::DecodedPicture next;
    bool decoded = true;
    for (auto _ : state) {
        state.PauseTiming();
        decoded = viewer::decode_fitted(photos.paths[k++ % 2], viewer::decode_ahead_size(), next) && decoded;
        state.ResumeTiming();
        viewer::open_decoded(next);
        viewer::show_picture(false);
    }
    if (!decoded) state.SkipWithError("a photo was not decoded");
}
BENCHMARK(BM_SlideshowChangeToPhotoDecodedAhead4032x3024)->Unit(benchmark::kMillisecond);

// What the slideshow's thread does while a photo shows: the next one decoded whole and
// fitted (until it ran on a thread, the viewer's longest wait for input).
void BM_SlideshowDecodeAhead4032x3024(benchmark::State& state) {
    Photos photos(1, false);
    open_photo_in_viewer(photos.paths[0]);
    viewer::DecodedPicture next;
    for (auto _ : state) viewer::decode_fitted(photos.paths[0], viewer::decode_ahead_size(), next);
}
BENCHMARK(BM_SlideshowDecodeAhead4032x3024)->Unit(benchmark::kMillisecond);

// A slideshow through three photos as the viewer's main loop runs it, in real time: the
// longest pass between two looks for input, the change included, while the next photo
// decodes on its thread.
void BM_SlideshowLongestPassBetweenInputs4032x3024(benchmark::State& state) {
    Photos photos(3, false);
    open_photo_in_viewer(photos.paths[0]);
    using clock = std::chrono::steady_clock;
    auto ms_now = [start = clock::now()] {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count());
    };
    double longest = 0;
    int changes = 0;
    for (auto _ : state) {
        viewer::start_slideshow(ms_now());
        while (changes < 2) {
            const auto pass = clock::now();
            viewer::decode_next_slide(viewer::picture_path());
            const viewer::Slide next = viewer::due_slide(viewer::picture_path(), ms_now());
            if (!next.path.empty()) {
                if (next.decoded) viewer::open_decoded(*next.decoded);
                else viewer::open_picture(next.path);
                viewer::show_picture(false);
                viewer::slide_shown(ms_now());
                ++changes;
            }
            longest = std::max(longest, std::chrono::duration<double, std::milli>(clock::now() - pass).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the viewer's wait for input
        }
        viewer::stop_slideshow();
        viewer::wait_for_all_decoding();
    }
    state.counters["longest pass ms"] = longest;
    state.counters["changes"] = changes;
}
BENCHMARK(BM_SlideshowLongestPassBetweenInputs4032x3024)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
