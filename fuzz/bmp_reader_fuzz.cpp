// libFuzzer target for the BMP reader: the input's last bytes choose a load position
// and a box, the rest is the file. Every input must load, whole and fitted, without a
// crash or an out-of-bounds access and leave the store answering lookups; a fitted
// picture is never larger than its box.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/memory_file.h"
#include "diridodur/pictures/bmp_fitted.h"
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // where the picture landed in the canvas
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace diridodur;
    static fuzz_support::MemoryFile file("fuzz.bmp");
    static int loads = 0;
    FuzzedDataProvider input(data, size);
    const std::int32_t lx = input.ConsumeIntegralInRange<std::int32_t>(-2100, 2100);
    const std::int32_t ly = input.ConsumeIntegralInRange<std::int32_t>(-1300, 1300);
    const std::int32_t box_w = input.ConsumeIntegralInRange<std::int32_t>(0, 3000);
    const std::int32_t box_h = input.ConsumeIntegralInRange<std::int32_t>(0, 1500);
    const std::size_t rest = input.remaining_bytes();
    file.write(data, rest);  // the provider takes its integers from the end

    if (++loads % (PICTURE_SLOTS / 2) == 0) clear_pictures();  // two entries a run
    set_load_position(lx, ly);
    load_bmp_picture("fuzz");
    if (find_picture("fuzz") == 0) std::abort();  // the picture is always registered
    const PictureRect r = current_picture_rect();
    if (r.x1 != lx) std::abort();
    picture_info("fuzz", "SIZEX");
    read_bmp("fuzz.bmp");
    for (std::int32_t y : {0, 1, 769, 770})
        for (std::int32_t x : {0, 1, 2048, 2049}) (void)get_bmp_pixel(x, y);
    (void)get_canvas_pixel(lx + 1, ly + 1);

    set_load_position(lx, ly);
    const FittedLoad f = load_bmp_fitted(std::filesystem::path("fuzz.bmp"), "fitted", box_w, box_h);
    if (f.loaded && (f.width > box_w || f.height > box_h || find_picture("fitted") == 0)) std::abort();
    return 0;
}
