#include "undo.h"

#include <algorithm>
#include <vector>

#include <diridodur/diridodur.h>

namespace viewer {
namespace {

using namespace diridodur;

struct Step {
    std::int32_t x0 = 0, y0 = 0, w = 0, h = 0;  // canvas columns x0 .., rows y0 .. (from 1)
    PictureRect rect;  // the picture's, which a turn changes
    std::vector<Color> pixels;
};

struct UndoState {
    std::vector<Step> steps;  // oldest first
    std::size_t bytes = 0;
};
UndoState us;

// The canvas part an effect on the picture may change: its rectangle and drawn area
// together, inside the canvas.
bool effect_area(const std::string& picture, Step& s) {
    if (find_picture(picture) <= 0) return false;
    const PictureRect r = current_picture_rect();
    const std::int32_t x0 = std::max(1, r.x1), y0 = std::max(1, r.y1);
    const std::int32_t x1 = std::min(CANVAS_WIDTH, r.x2 + 1), y1 = std::min(CANVAS_HEIGHT, r.y2 + 1);
    if (x0 > x1 || y0 > y1) return false;
    s.x0 = x0;
    s.y0 = y0;
    s.w = x1 - x0 + 1;
    s.h = y1 - y0 + 1;
    s.rect = r;
    return true;
}

}  // namespace

void remember_picture(const std::string& picture) {
    Step s;
    if (!effect_area(picture, s)) return;
    const std::size_t n = static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h);
    while (!us.steps.empty() && us.bytes + n * sizeof(Color) > UNDO_BYTES) {
        us.bytes -= us.steps.front().pixels.size() * sizeof(Color);
        us.steps.erase(us.steps.begin());
    }
    if (n * sizeof(Color) > UNDO_BYTES) return;
    s.pixels.resize(n);
    if (!read_canvas_block(s.x0, s.y0, s.w, s.h, s.pixels.data())) return;
    us.bytes += n * sizeof(Color);
    us.steps.push_back(std::move(s));
}

bool undo_last(const std::string& picture) {
    Step now;
    if (us.steps.empty() || !effect_area(picture, now)) return false;
    const Step& s = us.steps.back();
    // The picture is the one the step was taken of: same place, same size; or the same
    // place turned since, when it is held again as it was.
    if (s.x0 == now.x0 && s.y0 == now.y0 && s.w == now.w && s.h == now.h) {
        write_canvas_block(s.x0, s.y0, s.w, s.h, s.pixels.data());
    } else if (s.x0 == now.x0 && s.y0 == now.y0) {
        delete_picture(picture);
        write_canvas_block(s.x0, s.y0, s.w, s.h, s.pixels.data());
        register_picture(picture, s.rect.x1, s.rect.y1, s.rect.x2 + 1, s.rect.y2 + 1);
    }
    us.bytes -= s.pixels.size() * sizeof(Color);
    us.steps.pop_back();
    return true;
}

std::size_t undo_steps() { return us.steps.size(); }

void forget_undo() { us = UndoState{}; }

}  // namespace viewer
