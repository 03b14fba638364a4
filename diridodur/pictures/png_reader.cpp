#include "diridodur/pictures/png_reader.h"

#include <algorithm>

#include "diridodur/graphics/message_box.h"
#include "diridodur/pictures/picture_path.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/png_file.h"
#include "diridodur/platform/system.h"
#include "diridodur/pictures/picture_store_internal.h"

namespace diridodur {

void load_png_picture(const std::string& path) {
    platform::Bitmap image;
    if (!platform::read_png(platform::native_path(path), image) || image.width < 1 || image.height < 1) {
        message_box("Png Files", "Cannot load png file " + path, "OK", "!", "APPLICATION");
        return;
    }
    const std::int32_t lx = load_position_x(), ly = load_position_y();
    const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t{lx}), y0 = std::max<std::int64_t>(0, -std::int64_t{ly});
    const std::int64_t x1 = std::min<std::int64_t>(image.width, std::int64_t{CANVAS_WIDTH} - lx);
    const std::int64_t y1 = std::min<std::int64_t>(image.height, std::int64_t{CANVAS_HEIGHT} - ly);
    for (std::int64_t y = y0; x0 < x1 && y < y1; ++y)
        std::copy_n(image.pixels.data() + y * image.width + x0, x1 - x0,
                    canvas_row(static_cast<std::int32_t>(ly + y + 1)) + (lx + x0));
    // The drawn area runs from one column and row after the registered first corner to
    // the registered second corner.
    register_picture(split_picture_path(path).base, lx, ly, static_cast<std::int32_t>(std::int64_t{lx} + image.width),
                     static_cast<std::int32_t>(std::int64_t{ly} + image.height));
}

}  // namespace diridodur
