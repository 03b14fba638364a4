#include <array>
#include <cstddef>
#include <vector>

#include "diridodur/platform/display/sdl/sdl_parts.h"

namespace diridodur::platform::sdl {
namespace {

// A shape made once and kept: a program switches among a handful of pointers.
struct CachedCursor {
    SDL_Cursor* cursor = nullptr;
    std::uint64_t key = 0;  // a hash of the image, 0 for an empty slot
};

inline constexpr int CURSOR_CACHE_SIZE = 16;

struct CursorState {
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* invisible = nullptr;
    std::array<CachedCursor, CURSOR_CACHE_SIZE> cache{};
    int next_victim = 0;
};
CursorState cs;

SDL_Cursor* color_cursor(const std::uint32_t* argb, int w, int h, int hot_x, int hot_y) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Cursor* c = SDL_CreateColorCursor(s, hot_x, hot_y);  // copies the pixels
    SDL_FreeSurface(s);
    return c;
}

// A 1 x 1 transparent shape: the pointer disappears over our windows only.
SDL_Cursor* invisible_cursor() {
    static const std::uint32_t clear = 0;
    if (!cs.invisible) cs.invisible = color_cursor(&clear, 1, 1, 0, 0);
    return cs.invisible;
}

SDL_Cursor* image_cursor(const CursorImage& img) {
    if (!cursor_image_usable(img)) return nullptr;
    const std::uint64_t key = cursor_image_key(img, display_scale_pixels());
    for (const CachedCursor& c : cs.cache)
        if (c.key == key) return c.cursor;
    const int hot_x = img.hot_x < 0 ? 0 : (img.hot_x >= img.width ? img.width - 1 : img.hot_x);
    const int hot_y = img.hot_y < 0 ? 0 : (img.hot_y >= img.height ? img.height - 1 : img.hot_y);
    // On a high-density screen the pointer is drawn at the scale of the window's pixels.
    const int n = display_scale_pixels();
    SDL_Cursor* made = nullptr;
    if (n <= 1) {
        made = color_cursor(img.argb.data(), img.width, img.height, hot_x, hot_y);
    } else {
        const int w = img.width * n, h = img.height * n;
        std::vector<std::uint32_t> big(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                big[static_cast<std::size_t>(y) * w + x] = img.argb[static_cast<std::size_t>(y / n) * img.width + x / n];
        made = color_cursor(big.data(), w, h, hot_x * n, hot_y * n);
    }
    if (!made) return nullptr;
    CachedCursor& slot = cs.cache[cs.next_victim];
    cs.next_victim = (cs.next_victim + 1) % CURSOR_CACHE_SIZE;
    // The slot's old shape may be the one showing; the new one replaces it below.
    SDL_Cursor* old = slot.cursor;
    slot = CachedCursor{made, key};
    if (old) {
        if (SDL_GetCursor() == old) SDL_SetCursor(made);
        SDL_FreeCursor(old);
    }
    return made;
}

}  // namespace

void show_cursor(const CursorImage* image, bool arrow) {
    SDL_Cursor* c = nullptr;
    if (image && !arrow) c = image_cursor(*image);
    // A shape SDL could not make leaves the arrow, never a window without a pointer.
    if (arrow || (image && !c)) {
        if (!cs.arrow) cs.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        c = cs.arrow;
    }
    // No shape asked for: nothing shows over the window.
    if (!c) c = invisible_cursor();
    if (c && c != SDL_GetCursor()) SDL_SetCursor(c);
}

}  // namespace diridodur::platform::sdl
