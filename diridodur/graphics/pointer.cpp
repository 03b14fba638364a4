#include "diridodur/graphics/pointer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/pointer_internal.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/window/cursor.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/window/window.h"

namespace diridodur {
namespace {

// Pointer files already named on stderr; past this many, further ones go unnamed.
constexpr std::size_t MAX_REPORTED_FILES = 64;

struct PointerState {
    platform::HCursor shape = 0;
    std::array<std::string, MAX_REPORTED_FILES> reported{};
    std::size_t reported_count = 0;
};
PointerState ps;

// Names a pointer file that could not be loaded, once per path, so that a programmer
// sees why the pointer is the plain arrow.
void report_unloadable(const std::string& path) {
    for (std::size_t i = 0; i < ps.reported_count; ++i)
        if (ps.reported[i] == path) return;
    if (ps.reported_count == MAX_REPORTED_FILES) return;
    ps.reported[ps.reported_count++] = path;
    std::fprintf(stderr, "diridodur: could not load the pointer file \"%s\"; the arrow is shown instead\n",
                 platform::native_path(path).c_str());
}

}  // namespace

// In the main window's own pixels, those the objects are laid out in, wherever the
// window has been moved to.
std::int32_t pointer_x() {
    std::int32_t x, y;
    platform::get_window_cursor_pos(main_window_handle(), x, y);
    return x;
}

std::int32_t pointer_y() {
    std::int32_t x, y;
    platform::get_window_cursor_pos(main_window_handle(), x, y);
    return y;
}

void set_pointer_position(std::int32_t x, std::int32_t y) {
    std::int32_t ox = 0, oy = 0;
    platform::client_origin(main_window_handle(), ox, oy);
    auto on_screen = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    platform::set_cursor_pos(on_screen(std::int64_t{x} + ox), on_screen(std::int64_t{y} + oy));
}

void set_pointer_shape(const std::string& name) {
    ps.shape = same_word(name, "ARROW") ? platform::load_arrow_cursor() : platform::load_cursor_from_file(name);
    if (ps.shape == 0) {
        // A window without a visible pointer cannot be used: the arrow stands in.
        report_unloadable(name);
        ps.shape = platform::load_arrow_cursor();
    }
    platform::set_cursor(ps.shape);
}

void reset_pointer_state() { ps = PointerState{}; }

}  // namespace diridodur
