#include "diridodur/pictures/picture_file.h"

#include <cstdint>

#include "diridodur/graphics/message_box.h"
#include "diridodur/graphics/path_text.h"
#include "diridodur/graphics/message_box_internal.h"  // a load that showed a box did not work
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_file_internal.h"
#include "diridodur/pictures/picture_path_internal.h"  // the picture is named after its path
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/png_reader.h"
#include "diridodur/pictures/picture_store_internal.h"  // a loaded picture is renamed after its path, a failed one removed
#include "diridodur/platform/system/files.h"

namespace diridodur {

void load_picture_file(const std::string& path) {
    const PicturePath parts = split_picture_path(path);
    const std::string type = upper_ascii(parts.extension);
    // Opened by the name given, extension as written; an rle path reads the .bmp file
    // of the same name, and so does a bmp path that names no file (photo.BMP where the
    // file is photo.bmp, on a system whose names keep their case).
    if (type == "IXO") {
        load_ixo_file(path, parts.base);
    } else if (type == "BMP") {
        const std::string written = parts.base + ".bmp";
        const bool as_written = !platform::file_exists(path) && platform::is_regular_file(written);
        load_bmp_file(as_written ? written : path, parts.base);
    } else if (type == "RLE") {
        load_bmp_picture(parts.base);
    } else if (type == "JPG" || type == "JPEG") {
        load_jpeg_picture(path);
    } else if (type == "PNG") {
        load_png_file(path_from_library_text(path), path);
    } else {
        message_box("Error", " Cannot open files of filetype \"" + parts.extension + "\"", "OK", "!", "APPLICATION");
    }
}

bool load_picture_file_as(const std::string& path, const std::string& name) {
    const std::uint32_t boxes = message_boxes_shown();
    const std::int32_t entries = picture_count();
    load_picture_file(path);
    // A full table refuses the entry (with a line on the surface, not a box).
    const bool registered = picture_count() == entries + 1;
    const bool loaded = registered && message_boxes_shown() == boxes;
    if (!registered) return false;
    if (!rename_newest_picture(name)) return false;
    // The BMP and ixo readers register what they hold even after a refusal.
    if (!loaded) remove_picture_entry(name);
    return loaded;
}

}  // namespace diridodur
