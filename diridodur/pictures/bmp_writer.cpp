#include "diridodur/pictures/bmp_writer.h"

#include <cstdio>
#include <vector>

#include "diridodur/pictures/picture_rows.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/system.h"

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

}  // namespace

bool save_bmp_picture(const std::string& name, const std::string& path) {
    if (find_picture(name) == 0) return false;
    const CanvasArea a = in_canvas(drawn_area(current_picture_rect()));
    if (a.i0 > a.i1 || a.j0 > a.j1) return false;
    const auto w = static_cast<std::size_t>(a.i1 - a.i0 + 1), h = static_cast<std::size_t>(a.j1 - a.j0 + 1);
    const std::size_t stride = (w * 3 + 3) / 4 * 4;
    const std::size_t size = HEADER_BYTES + stride * h;  // at most 2048 x 1224 pixels: well inside 32 bits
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
    for (std::size_t r = 0; r < h; ++r) {
        const Color* src = canvas_row(static_cast<std::int32_t>(a.j0 + static_cast<std::int64_t>(r))) + (a.i0 - 1);
        std::uint8_t* out = p + HEADER_BYTES + (h - 1 - r) * stride;
        for (std::size_t x = 0; x < w; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(src[x] >> 16);
            out[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(src[x]);
        }
    }
    // Written beside the target and renamed over it, so a failed write leaves no half file.
    const std::string target = platform::native_path(path);
    const std::string temporary = target + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace diridodur
