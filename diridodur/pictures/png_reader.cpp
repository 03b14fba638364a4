#include "diridodur/pictures/png_reader.h"

#include <algorithm>

#include "diridodur/graphics/message_box.h"
#include "diridodur/graphics/path_text.h"
#include "diridodur/pictures/fitted_load_internal.h"  // where a fitted load goes and the entry it gets
#include "diridodur/pictures/picture_file_internal.h"  // load_picture_file opens a PNG by the name given
#include "diridodur/pictures/picture_path_internal.h"  // the picture is named after its path
#include "diridodur/pictures/picture_scaling_internal.h"  // rows are reduced as they are decoded
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the decoder writes whole rows
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/codecs/png_file.h"

namespace diridodur {
namespace {

// Where the rows of a load at full size go: the canvas from the load position.
struct CanvasRows {
    std::int32_t lx = 0, ly = 0;
    std::int32_t width = 0, height = 0;  // the picture's, from its header
};

bool start_canvas(void* context, std::int32_t width, std::int32_t height) {
    auto* c = static_cast<CanvasRows*>(context);
    c->width = width;
    c->height = height;
    return true;
}

// Row y of the picture, as far as the canvas goes.
void canvas_row_of_picture(void* context, std::int32_t y, const Color* colours) {
    const auto* c = static_cast<const CanvasRows*>(context);
    const std::int64_t cy = std::int64_t{c->ly} + y + 1;
    if (cy < 1 || cy > CANVAS_HEIGHT) return;
    const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t{c->lx});
    const std::int64_t x1 = std::min<std::int64_t>(c->width, std::int64_t{CANVAS_WIDTH} - c->lx);
    if (x0 < x1) std::copy_n(colours + x0, x1 - x0, canvas_row(static_cast<std::int32_t>(cy)) + (c->lx + x0));
}

// A fitted load: the target is chosen once the size is known.
struct FittedRows {
    std::int32_t max_width = 0, max_height = 0;
    FittedTarget target;
    FittedLoad load;
};

bool start_fitted(void* context, std::int32_t width, std::int32_t height) {
    auto* f = static_cast<FittedRows*>(context);
    f->load.file_width = width;
    f->load.file_height = height;
    f->target = fitted_target(width, height, f->max_width, f->max_height);
    return f->target.width > 0 && begin_row_reduction(width, height, f->target.width, f->target.height,
                                                      canvas_row(f->target.y + 1) + f->target.x, CANVAS_WIDTH);
}

void fitted_row(void*, std::int32_t, const Color* colours) { reduce_next_row(colours); }

void png_message(const std::string& text) { message_box("Png Files", text, "OK", "!", "APPLICATION"); }

// Reads the file into the sink; false after saying why, or quietly when the sink
// refused it.
bool read_rows(const std::filesystem::path& file, const std::string& shown, const platform::PngRowSink& sink) {
    switch (platform::read_png_rows(file, sink)) {
        case platform::PngRead::read:
            return true;
        case platform::PngRead::refused:
            return false;
        case platform::PngRead::too_large:
            png_message("Cannot load png file " + shown + " (it is interlaced and larger than 16777216 pixels)");
            return false;
        case platform::PngRead::cannot_open:
        case platform::PngRead::damaged:
            break;
    }
    png_message("Cannot load png file " + shown);
    return false;
}

}  // namespace

void load_png_file(const std::filesystem::path& file, const std::string& shown) {
    CanvasRows rows{load_position_x(), load_position_y()};
    if (!read_rows(file, shown, platform::PngRowSink{&rows, start_canvas, canvas_row_of_picture})) return;
    // The drawn area runs from one column and row after the registered first corner to
    // the registered second corner.
    register_picture(split_picture_path(shown).base, rows.lx, rows.ly,
                     static_cast<std::int32_t>(std::int64_t{rows.lx} + rows.width),
                     static_cast<std::int32_t>(std::int64_t{rows.ly} + rows.height));
}

void load_png_picture(const std::filesystem::path& path) { load_png_file(path, path_printable_text(path)); }

FittedLoad load_png_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                           std::int32_t max_height) {
    FittedRows rows{max_width, max_height, {}, {}};
    if (!read_rows(path, path_printable_text(path), platform::PngRowSink{&rows, start_fitted, fitted_row}))
        return rows.load;
    return register_fitted(rows.target, rows.load, name);
}

}  // namespace diridodur
