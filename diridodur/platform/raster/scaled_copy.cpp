#include "diridodur/platform/raster/scaled_copy.h"

#include <cstring>

namespace diridodur::platform {
namespace {

inline std::uint32_t xrgb(Color c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// One row of screen pixels, `w` wide, from a row of the framebuffer. The fixed
// factors let the compiler unroll the inner copy.
template <int N>
void spread_row(const Color* src, std::uint32_t* out, int w) {
    const int whole = w / N;
    for (int x = 0; x < whole; ++x) {
        const std::uint32_t c = xrgb(src[x]);
        for (int k = 0; k < N; ++k) out[x * N + k] = c;
    }
    for (int x = whole * N; x < w; ++x) out[x] = xrgb(src[x / N]);
}

void spread_row_any(const Color* src, std::uint32_t* out, int w, int n) {
    for (int x = 0; x < w; ++x) out[x] = xrgb(src[x / n]);
}

}  // namespace

void copy_enlarged(const Bitmap& fb, int n, void* dst, std::ptrdiff_t pitch, int w, int h) {
    if (n < 1) n = 1;
    const std::int64_t full_w = std::int64_t{fb.width} * n, full_h = std::int64_t{fb.height} * n;
    if (w > full_w) w = static_cast<int>(full_w);
    if (h > full_h) h = static_cast<int>(full_h);
    if (w <= 0 || h <= 0 || !dst) return;
    auto* base = static_cast<std::uint8_t*>(dst);
    for (int y = 0; y < h; y += n) {
        const Color* src = fb.pixels.data() + static_cast<std::size_t>(y / n) * static_cast<std::size_t>(fb.width);
        auto* out = reinterpret_cast<std::uint32_t*>(base + y * pitch);
        switch (n) {
            case 1: spread_row<1>(src, out, w); break;
            case 2: spread_row<2>(src, out, w); break;
            case 3: spread_row<3>(src, out, w); break;
            case 4: spread_row<4>(src, out, w); break;
            default: spread_row_any(src, out, w, n); break;
        }
        // The block's other rows are the same.
        for (int r = 1; r < n && y + r < h; ++r)
            std::memcpy(base + (y + r) * pitch, out, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
}

}  // namespace diridodur::platform
