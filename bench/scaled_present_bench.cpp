// Presenting a frame on a high-density screen: the enlarged copy the SDL display makes,
// SDL's own scaled blit doing the same work, and a plain memcpy of the enlarged frame
// as the floor either could reach.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "diridodur/platform/raster/bitmap.h"
#include "diridodur/platform/raster/scaled_copy.h"
#include "diridodur/platform/raster/bitmap_internal.h"  // a framebuffer to present

namespace {

constexpr int W = 1024, H = 768;

// The multiplier is odd, so the low 24 bits differ for any two indices below 2^24, and all 786432
// pixels have different colours. A pixel copied from the wrong place therefore shows up in the
// comparison in BM_SdlBlitScaled. The mask leaves the top byte zero.
diridodur::platform::Bitmap test_frame() {
    diridodur::platform::Bitmap fb = diridodur::platform::make_bitmap(W, H);
    for (std::size_t i = 0; i < fb.pixels.size(); ++i)
        fb.pixels[i] = static_cast<diridodur::platform::Color>(i * 2654435761u) & 0xFFFFFF;
    return fb;
}

void BM_PresentEnlarged(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const diridodur::platform::Bitmap fb = test_frame();
    // Zero-filled here, so the pages are already touched when the timing starts. At n = 3 this is
    // 3072 x 2304 pixels, about 28 million bytes.
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(W) * n * H * n);
    for (auto _ : state) {
        // The row length is given in bytes, the width and height in pixels: at n = 2, 8192 bytes
        // for 2048 pixels.
        diridodur::platform::copy_enlarged(fb, n, screen.data(), std::ptrdiff_t{W} * n * 4, W * n, H * n);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    // Counts the bytes written, not those read from the small frame, as the other two benchmarks
    // here do.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * screen.size() * 4));
}
BENCHMARK(BM_PresentEnlarged)->Arg(1)->Arg(2)->Arg(3);

void BM_MemcpyEnlargedFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> from(static_cast<std::size_t>(W) * n * H * n, 0x00123456u), screen(from.size());
    for (auto _ : state) {
        std::memcpy(screen.data(), from.data(), screen.size() * 4);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * screen.size() * 4));
}
BENCHMARK(BM_MemcpyEnlargedFrame)->Arg(1)->Arg(2)->Arg(3);

// SDL's nearest-neighbour blit from the framebuffer's format to the window surface's;
// it must give the same pixels to count.
void BM_SdlBlitScaled(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    diridodur::platform::Bitmap fb = test_frame();
    // The surface uses fb's pixels in place, so fb must outlive it. Red is the lowest byte here
    // but the third in dst's format, so the blit swaps red and blue as well as enlarging.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(fb.pixels.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_XBGR8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, W * n, H * n, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!src || !dst) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, W * n, H * n};
    // An untimed blit, whose result is checked against copy_enlarged before anything is measured.
    SDL_BlitScaled(src, nullptr, dst, &to);
    std::vector<std::uint32_t> ours(static_cast<std::size_t>(W) * n * H * n);
    diridodur::platform::copy_enlarged(fb, n, ours.data(), std::ptrdiff_t{W} * n * 4, W * n, H * n);
    bool same = true;
    for (int y = 0; y < H * n && same; ++y) {
        // SDL may pad its rows, so each is found through the pitch in bytes, while `ours` is
        // packed at W * n pixels a row.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(dst->pixels) + y * dst->pitch);
        // The top byte is unused in both formats and may differ, so only the 24 colour bits are
        // compared.
        for (int x = 0; x < W * n; ++x)
            if ((row[x] & 0xFFFFFF) != (ours[static_cast<std::size_t>(y) * W * n + x] & 0xFFFFFF)) same = false;
    }
    if (same)
        for (auto _ : state) {
            SDL_BlitScaled(src, nullptr, dst, &to);
            benchmark::ClobberMemory();
        }
    else
        state.SkipWithError("SDL's scaled blit gives other pixels than the enlarged copy");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * W * n * H * n * 4);
    // Freeing src leaves the pixels alone, as they belong to fb.
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
}
BENCHMARK(BM_SdlBlitScaled)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
