#include "diridodur/pictures/fitted_load_internal.h"

#include <algorithm>

#include "diridodur/pictures/picture_scaling.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // a loaded picture is renamed after its path

namespace diridodur {

FittedTarget fitted_target(std::int32_t upright_width, std::int32_t upright_height, std::int32_t max_width,
                           std::int32_t max_height) {
    const std::int32_t lx = load_position_x(), ly = load_position_y();
    // Checked first: the room is worked out only from a place inside the canvas.
    if (lx < 0 || ly < 0 || lx >= CANVAS_WIDTH || ly >= CANVAS_HEIGHT) return {};
    const PictureSize fit = fit_size(upright_width, upright_height, std::min(max_width, CANVAS_WIDTH - lx),
                                     std::min(max_height, CANVAS_HEIGHT - ly));
    if (fit.width < 1) return {};
    return FittedTarget{lx, ly, fit.width, fit.height};
}

FittedLoad register_fitted(const FittedTarget& target, FittedLoad load, const std::string& name) {
    const std::int32_t entries = picture_count();
    // The drawn area runs from one column and row after the registered first corner to
    // the registered second corner. Registered under a plain name first: `name` may hold
    // what a lookup reads as separators.
    register_picture("fitted", target.x, target.y, target.x + target.width, target.y + target.height);
    load.width = target.width;
    load.height = target.height;
    load.loaded = picture_count() == entries + 1 && rename_newest_picture(name);
    return load;
}

}  // namespace diridodur
