#include "diridodur/platform/raster/scaled_copy.h"

#include <cstring>

namespace diridodur::platform {
namespace {

inline std::uint32_t xrgb(Color c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// One row of screen pixels, `w` wide, from a row of the framebuffer. The fixed
// factors let the compiler unroll the inner copy.
template <int N>
void spread_row(const Color* __restrict src, std::uint32_t* __restrict out, int w) {
    if constexpr (N == 1) {
        // Blocks of a fixed size become vector code even where the compiler vectorises
        // only what needs no remainder loop (-O2): the row converts at memory speed.
        constexpr int BLOCK = 16;
        int x = 0;
        for (; x + BLOCK <= w; x += BLOCK)
            for (int k = 0; k < BLOCK; ++k) out[x + k] = xrgb(src[x + k]);
        for (; x < w; ++x) out[x] = xrgb(src[x]);
        return;
    }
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
    copy_enlarged_rows(fb, n, 0, h, dst, pitch, w);
}

void copy_enlarged_rows(const Bitmap& fb, int n, int top, int bottom, void* dst, std::ptrdiff_t pitch, int w) {
    if (n < 1) n = 1;
    const std::int64_t full_w = std::int64_t{fb.width} * n, full_h = std::int64_t{fb.height} * n;
    if (w > full_w) w = static_cast<int>(full_w);
    if (bottom > full_h) bottom = static_cast<int>(full_h);
    if (top < 0) top = 0;
    if (w <= 0 || top >= bottom || !dst) return;
    auto* base = static_cast<std::uint8_t*>(dst);
    for (int y = top; y < bottom;) {
        const Color* src = fb.pixels.data() + static_cast<std::size_t>(y / n) * static_cast<std::size_t>(fb.width);
        auto* out = reinterpret_cast<std::uint32_t*>(base + (y - top) * pitch);
        switch (n) {
            case 1: spread_row<1>(src, out, w); break;
            case 2: spread_row<2>(src, out, w); break;
            case 3: spread_row<3>(src, out, w); break;
            case 4: spread_row<4>(src, out, w); break;
            default: spread_row_any(src, out, w, n); break;
        }
        // The block's other rows are the same.
        const int block_end = (y / n + 1) * n;
        for (++y; y < block_end && y < bottom; ++y)
            std::memcpy(base + (y - top) * pitch, out, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
}

}  // namespace diridodur::platform
