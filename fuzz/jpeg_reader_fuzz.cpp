// libFuzzer target for the JPEG probe and reader: the input's last bytes choose a
// load position and a drawing position, the rest is the file. Every input must be
// probed, loaded, drawn and tiled without a crash or an out-of-bounds access; the
// probe must agree with the load, and a load either registers the picture or shows
// a message, never both.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/memory_file.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // the frame walk on the bytes alone
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // where the picture landed in the canvas
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace {


// A fresh headless desktop with a small window; the records it keeps are emptied
// this way now and then.
void fresh_desktop() {
    diridodur::platform::headless::install(96, 64);
    if (!diridodur::open_main_window("fuzz", 96, 64, 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace diridodur;
    namespace hl = diridodur::platform::headless;
    static fuzz_support::MemoryFile file("fuzz.jpg");
    static int runs = 0;
    if (runs++ % 1000 == 0) fresh_desktop();
    if (runs % PICTURE_SLOTS == 0) clear_pictures();

    FuzzedDataProvider input(data, size);
    const std::int32_t lx = input.ConsumeIntegralInRange<std::int32_t>(-2100, 2100);
    const std::int32_t ly = input.ConsumeIntegralInRange<std::int32_t>(-1300, 1300);
    const std::int32_t dx = input.ConsumeIntegralInRange<std::int32_t>(-200, 200);
    const std::int32_t dy = input.ConsumeIntegralInRange<std::int32_t>(-200, 200);
    const std::size_t rest = input.remaining_bytes();
    file.write(data, rest);  // the provider takes its integers from the end

    const JpegFrame frame = find_jpeg_frame(data, rest);
    probe_jpeg_size("fuzz.jpg");
    if (jpeg_width() != frame.width || jpeg_height() != frame.height) std::abort();

    set_load_position(lx, ly);
    const std::int32_t count_before = find_picture("fuzz");
    const std::size_t boxes_before = hl::message_boxes().size();
    load_jpeg_picture("fuzz.jpg");
    const bool refused = hl::message_boxes().size() != boxes_before;
    const std::int32_t slot = find_picture("fuzz");
    const bool registered = slot != 0 && slot != count_before;
    if (refused == registered) std::abort();
    if (registered && current_picture_rect().x1 != lx) std::abort();
    if (!refused) {
        draw_jpeg("fuzz.jpg", dx, dy);
        draw_jpeg_centred("fuzz.jpg");
        draw_jpeg_tiled("fuzz.jpg");
    }
    (void)get_canvas_pixel(lx + 1, ly + 1);
    return 0;
}
