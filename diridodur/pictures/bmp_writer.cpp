#include "diridodur/pictures/bmp_writer.h"

#include <limits>
#include <vector>

#include "diridodur/pictures/picture_rows_internal.h"  // a picture's drawn area in canvas rows
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the file is written from whole rows
#include "diridodur/platform/system/file_replace.h"

namespace diridodur {
namespace {

constexpr std::size_t HEADER_BYTES = 54;  // file header and BITMAPINFOHEADER

void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// The file's bytes with every pixel row left for the caller to fill; empty when the
// file would not fit the format's 32-bit sizes.
std::vector<std::uint8_t> bmp_file(std::size_t w, std::size_t h, std::size_t& stride) {
    stride = (w * 3 + 3) / 4 * 4;
    if (h != 0 && stride > (std::numeric_limits<std::uint32_t>::max() - HEADER_BYTES) / h) return {};
    const std::size_t size = HEADER_BYTES + stride * h;
    std::vector<std::uint8_t> bytes(size, 0);
    std::uint8_t* p = bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, static_cast<std::uint32_t>(size));
    put32(p + 10, HEADER_BYTES);
    put32(p + 14, 40);
    put32(p + 18, static_cast<std::uint32_t>(w));
    put32(p + 22, static_cast<std::uint32_t>(h));
    put16(p + 26, 1);
    put16(p + 28, 24);
    put32(p + 34, static_cast<std::uint32_t>(stride * h));
    put32(p + 38, 2835);  // 72 dots per inch
    put32(p + 42, 2835);
    return bytes;
}

// Row r of the picture (0 = top) into its place in the file, blue green red.
void put_row(std::vector<std::uint8_t>& bytes, std::size_t stride, std::size_t h, std::size_t r, const Color* src,
             std::size_t w) {
    std::uint8_t* out = bytes.data() + HEADER_BYTES + (h - 1 - r) * stride;
    for (std::size_t x = 0; x < w; ++x) {
        out[3 * x] = static_cast<std::uint8_t>(src[x] >> 16);
        out[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
        out[3 * x + 2] = static_cast<std::uint8_t>(src[x]);
    }
}

}  // namespace

bool save_bmp_picture(const std::string& name, const std::filesystem::path& path) {
    if (find_picture(name) == 0) return false;
    const CanvasArea a = in_canvas(drawn_area(current_picture_rect()));
    if (a.i0 > a.i1 || a.j0 > a.j1) return false;
    const auto w = static_cast<std::size_t>(a.i1 - a.i0 + 1), h = static_cast<std::size_t>(a.j1 - a.j0 + 1);
    std::size_t stride = 0;
    std::vector<std::uint8_t> bytes = bmp_file(w, h, stride);
    for (std::size_t r = 0; r < h; ++r)
        put_row(bytes, stride, h, r, canvas_row(static_cast<std::int32_t>(a.j0 + static_cast<std::int64_t>(r))) + (a.i0 - 1),
                w);
    return platform::replace_file(path, bytes.data(), bytes.size());
}

bool save_bmp_pixels(std::int32_t width, std::int32_t height, const Color* pixels, const std::filesystem::path& path) {
    if (width < 1 || height < 1 || pixels == nullptr) return false;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::size_t stride = 0;
    std::vector<std::uint8_t> bytes = bmp_file(w, h, stride);
    if (bytes.empty()) return false;
    for (std::size_t r = 0; r < h; ++r) put_row(bytes, stride, h, r, pixels + r * w, w);
    return platform::replace_file(path, bytes.data(), bytes.size());
}

}  // namespace diridodur
