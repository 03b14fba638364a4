/*
 * Chooses a fitted loader by the file's extension and hands back its answer unchanged, so a PNG
 * file named photo.jpg still goes to the JPEG loader.
 */
#include "diridodur/pictures/picture_fitted.h"

#include "diridodur/pictures/bmp_fitted.h"
#include "diridodur/pictures/jpeg_fitted.h"
#include "diridodur/pictures/picture_kind_internal.h"  // the kind of file, by its extension
#include "diridodur/pictures/png_reader.h"

namespace diridodur {

FittedLoad load_picture_fitted(const std::filesystem::path& file, const std::string& name, std::int32_t max_width,
                               std::int32_t max_height) {
    switch (picture_kind(file)) {
        case PictureKind::jpeg: return load_jpeg_fitted(file, name, max_width, max_height);
        case PictureKind::png: return load_png_fitted(file, name, max_width, max_height);
        case PictureKind::bmp: return load_bmp_fitted(file, name, max_width, max_height);
        case PictureKind::other: break;
    }
    // Reached only for PictureKind::other: the three loaders have already returned from the
    // switch.
    return FittedLoad{};
}

}  // namespace diridodur
