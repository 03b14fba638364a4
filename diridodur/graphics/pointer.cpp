#include "diridodur/graphics/pointer.h"

#include <array>
#include <cstdio>

#include "diridodur/graphics/pointer_internal.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/cursor.h"
#include "diridodur/platform/input_state.h"
#include "diridodur/platform/system.h"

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

std::int32_t pointer_x() {
    std::int32_t x, y;
    platform::get_cursor_pos(x, y);
    return x;
}

std::int32_t pointer_y() {
    std::int32_t x, y;
    platform::get_cursor_pos(x, y);
    return y;
}

void set_pointer_position(std::int32_t x, std::int32_t y) { platform::set_cursor_pos(x, y); }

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
