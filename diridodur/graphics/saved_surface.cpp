#include "diridodur/graphics/saved_surface.h"

#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/saved_surface_internal.h"
#include "diridodur/platform/raster/device_context.h"

namespace diridodur {
namespace {

struct SavedCopy {
    platform::Hdc dc = 0;
    platform::HBitmap bitmap = 0;
    platform::HBitmap replaced = 0;
    std::uint64_t drawing_calls = 0;  // the drawing done by the time the copy was taken
};
SavedCopy saved;

}  // namespace

void release_saved_surface() {
    if (!saved.dc) return;
    platform::select_bitmap(saved.dc, saved.replaced);
    platform::delete_bitmap(saved.bitmap);
    platform::delete_dc(saved.dc);
    saved = SavedCopy{};
}

void save_surface() {
    release_saved_surface();
    const platform::Hdc surface = surface_dc();
    platform::Hdc mem = platform::create_compatible_dc(surface);
    platform::HBitmap bmp = platform::create_compatible_bitmap(surface, platform::get_device_caps(surface, platform::HORZRES),
                                                               platform::get_device_caps(surface, platform::VERTRES));
    if (!mem || !bmp) {
        platform::delete_bitmap(bmp);
        platform::delete_dc(mem);
        return;
    }
    saved = SavedCopy{mem, bmp, platform::select_bitmap(mem, bmp)};
    platform::bit_blt(mem, 0, 0, screen_width(), screen_height(), surface, 0, 0, platform::SRCCOPY);
    saved.drawing_calls = platform::drawing_calls();
}

void restore_surface_on_activation() {
    // The window's pixels are kept while it is covered; what the program drew meanwhile
    // (a dialog's answer, a failed load's status) is newer than the copy and stays.
    if (saved.dc && platform::drawing_calls() != saved.drawing_calls) release_saved_surface();
    restore_surface_at(0, 0, screen_width(), screen_height());
}

void restore_surface_at(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (!saved.dc) return;
    platform::bit_blt(surface_dc(), x, y, w, h, saved.dc, 0, 0, platform::SRCCOPY);
    release_saved_surface();
}

void reset_saved_surface() {
    release_saved_surface();
    saved = SavedCopy{};
}

}  // namespace diridodur
