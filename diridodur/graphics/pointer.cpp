#include "diridodur/graphics/pointer.h"

#include "diridodur/graphics/pointer_internal.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/cursor.h"
#include "diridodur/platform/input_state.h"

namespace diridodur {
namespace {

struct PointerState {
    platform::HCursor shape = 0;
};
PointerState ps;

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
    platform::set_cursor(ps.shape);
}

void reset_pointer_state() { ps = PointerState{}; }

}  // namespace diridodur
