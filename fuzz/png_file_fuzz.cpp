// libFuzzer target for the PNG reader: the input's last bytes choose the largest side
// the in-memory decoder accepts, the rest is the file. A decoded image keeps within
// that side with one pixel per position; the file reader and the decoder at the file
// reader's own limit agree on whether the file reads and on its size; the row reader
// (what picture loads use) gives each row of such a file once, in order, and a row
// never beyond the size it announced.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/memory_file.h"
#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/codecs/png_file.h"  // pictures as PNG files

namespace {

bool decode(const std::uint8_t* data, std::size_t size, std::int32_t max_side, std::int32_t& w, std::int32_t& h) {
    std::vector<std::uint32_t> argb;
    w = h = 0;
    if (!diridodur::platform::decode_png(data, size, max_side, w, h, argb)) return false;
    if (w <= 0 || h <= 0 || w > max_side || h > max_side) std::abort();
    if (argb.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) std::abort();
    return true;
}

struct Rows {
    std::int32_t width = -1, height = -1, next = 0;
};

bool start_rows(void* context, std::int32_t width, std::int32_t height) {
    Rows& r = *static_cast<Rows*>(context);
    r.width = width;
    r.height = height;
    return std::int64_t{width} * height <= 4'000'000;  // the fuzzer's memory, not the reader's limit
}

void take_row(void* context, std::int32_t y, const diridodur::platform::Color* colours) {
    Rows& r = *static_cast<Rows*>(context);
    if (y != r.next++ || y >= r.height || colours == nullptr) std::abort();
    volatile diridodur::platform::Color sum = 0;
    for (std::int32_t x = 0; x < r.width; ++x) sum = sum + colours[x];  // every colour is there to read
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_support::MemoryFile file("fuzz.png");
    FuzzedDataProvider input(data, size);
    const std::int32_t max_side = input.ConsumeIntegralInRange<std::int32_t>(-1, 300);
    const std::size_t rest = input.remaining_bytes();
    file.write(data, rest);  // the provider takes its integers from the end

    std::int32_t w = 0, h = 0;
    decode(data, rest, max_side, w, h);

    const bool decoded = decode(data, rest, diridodur::platform::MAX_BITMAP_SIDE, w, h);
    diridodur::platform::Bitmap bmp;
    const bool read = diridodur::platform::read_png("fuzz.png", bmp);
    if (read != decoded) std::abort();
    if (read && (bmp.width != w || bmp.height != h ||
                 bmp.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)))
        std::abort();

    Rows rows;
    const diridodur::platform::PngRead by_rows = diridodur::platform::read_png_rows("fuzz.png", {&rows, start_rows, take_row});
    if (by_rows == diridodur::platform::PngRead::read && rows.next != rows.height) std::abort();
    if (read && by_rows == diridodur::platform::PngRead::read && (rows.width != w || rows.height != h)) std::abort();
    return 0;
}
