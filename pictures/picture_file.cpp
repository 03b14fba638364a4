/*
 * Picks the reader for a picture by the path's extension, compared in upper case so that .bmp and
 * .BMP load alike.
 */
#include "pictures/picture_file.h"

#include "graphics/message_box.h"
#include "graphics/text_rules.h"
#include "pictures/bmp_reader.h"
#include "pictures/ixo_reader.h"
#include "pictures/jpeg_reader.h"
#include "pictures/picture_path.h"

namespace diridodur {

void load_picture_file(const std::string& path) {
    const PicturePath parts = split_picture_path(path);
    const std::string type = upper_ascii(parts.extension);
    if (type == "IXO") {
        load_ixo_picture(parts.base);
    } else if (type == "BMP" || type == "RLE") {
        load_bmp_picture(parts.base);
    } else if (type == "JPG" || type == "JPEG") {
        // Two extensions lead here, so the base name alone would not tell which file to open.
        load_jpeg_picture(path);
    } else {
        message_box("Error", " Cannot open files of filetype \"" + parts.extension + "\"", "OK", "!", "APPLICATION");
    }
}

}  // namespace diridodur
