/*
 * Tells a picture's kind from its extension without opening the file; upper-casing first makes
 * photo.JpEg a jpeg.
 */
#include "diridodur/pictures/picture_kind_internal.h"

#include <string>

#include "diridodur/graphics/text_rules.h"

namespace diridodur {

PictureKind picture_kind(const std::filesystem::path& file) {
    // UTF-8 can hold letters that a narrow code page lacks.
    const std::u8string u8 = file.extension().u8string();
    const std::string type = upper_ascii(std::string(u8.begin(), u8.end()));
    if (type == ".JPG" || type == ".JPEG") return PictureKind::jpeg;
    if (type == ".PNG") return PictureKind::png;
    if (type == ".BMP") return PictureKind::bmp;
    return PictureKind::other;
}

}  // namespace diridodur
