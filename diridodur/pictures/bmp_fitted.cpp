#include "diridodur/pictures/bmp_fitted.h"

#include <new>
#include <vector>

#include "diridodur/graphics/message_box.h"
#include "diridodur/graphics/path_text.h"
#include "diridodur/pictures/bmp_file_internal.h"  // BMP headers and rows, read as the BMP reader reads them
#include "diridodur/pictures/fitted_load_internal.h"  // where a fitted load goes and the entry it gets
#include "diridodur/pictures/picture_scaling_internal.h"  // rows are reduced as they are read
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the reader writes whole rows

namespace diridodur {
namespace {

void bmp_message(const std::string& text) { message_box("Bmp Files", text, "OK", "!", "APPLICATION"); }

// The header's checks may find several faults in one file (a 16-bit file is also
// compressed); a viewer shows one box for it: the last, the pixel format's.
struct FittedBmpState {
    std::string refusal;
};
FittedBmpState fs;

void keep_refusal(const std::string& text) { fs.refusal = text; }

bool open_checked(const std::filesystem::path& path, const std::string& shown, platform::FileReader& file,
                  BmpRows& rows) {
    fs.refusal.clear();
    const bool opened = open_bmp_picture(path, shown, keep_refusal, file, rows);
    if (!fs.refusal.empty()) bmp_message(fs.refusal);
    return opened;
}

}  // namespace

FittedLoad load_bmp_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                           std::int32_t max_height) {
    FittedLoad out;
    const std::string shown = path_printable_text(path);
    platform::FileReader file;
    BmpRows rows;
    if (!open_checked(path, shown, file, rows)) return out;
    out.file_width = rows.width;
    out.file_height = static_cast<std::int32_t>(rows.height);
    const FittedTarget target = fitted_target(out.file_width, out.file_height, max_width, max_height);
    if (target.width < 1) return out;
    std::vector<std::uint8_t> bytes;
    std::vector<Color> colours;
    bool ready = false;
    try {
        bytes.resize(rows.data_bytes);
        colours.resize(static_cast<std::size_t>(rows.width));
        ready = begin_row_reduction(rows.width, out.file_height, target.width, target.height,
                                    canvas_row(target.y + 1) + target.x, CANVAS_WIDTH);
    } catch (const std::bad_alloc&) {
    }
    if (!ready) {
        bmp_message("Cannot load bmp file " + shown + " (there is not enough memory)");
        return out;
    }
    for (std::int64_t y = 0; y < rows.height; ++y) {
        if (!read_bmp_row(file, rows, y, bytes.data(), colours.data())) {  // the file shrank while we read it
            bmp_message("Cannot load damaged bmp file " + shown + " (it ends inside its pixel rows)");
            return out;
        }
        reduce_next_row(colours.data());
    }
    return register_fitted(target, out, name);
}

}  // namespace diridodur
