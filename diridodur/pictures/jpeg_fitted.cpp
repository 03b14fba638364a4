#include "diridodur/pictures/jpeg_fitted.h"

#include <vector>

#include "diridodur/graphics/path_text.h"
#include "diridodur/pictures/fitted_load_internal.h"  // where a fitted load goes and the entry it gets
#include "diridodur/pictures/jpeg_orientation.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // the frame is probed before any decoding
#include "diridodur/pictures/jpeg_reader_internal.h"  // the same messages as every JPEG load
#include "diridodur/pictures/picture_scaling.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the decoder writes whole rows
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/codecs/jpeg_decoder.h"

namespace diridodur {
namespace {

// Buffers larger than this are released after each load, as the reader does.
constexpr std::size_t KEPT_BYTES = std::size_t{16} << 20;

struct FittedState {
    std::vector<std::uint8_t> file;
    std::vector<Color> decoded;  // at the chosen scaling factor
    std::vector<Color> reduced;  // before it is turned upright
};
FittedState fs;

void release_large_buffers() {
    if (fs.file.capacity() > KEPT_BYTES) std::vector<std::uint8_t>().swap(fs.file);
    if (fs.decoded.capacity() * sizeof(Color) > KEPT_BYTES) std::vector<Color>().swap(fs.decoded);
    if (fs.reduced.capacity() * sizeof(Color) > KEPT_BYTES) std::vector<Color>().swap(fs.reduced);
}

// Decodes, reduces and turns the photo into the canvas at the load position.
FittedLoad decode_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                         std::int32_t max_height) {
    FittedLoad out;
    const std::string shown = path_printable_text(path);
    const JpegFrame frame = probe_jpeg_file(path, fs.file);
    if (!accept_jpeg_frame(shown, frame)) return out;
    const std::uint8_t* data = fs.file.data();
    const std::size_t size = fs.file.size();
    const std::int32_t w = frame.width, h = frame.height;
    if (!platform::jpeg_header_agrees(data, size, w, h)) {
        accept_jpeg_decode(shown, platform::JpegDecode::damaged);
        return out;
    }
    out.orientation = jpeg_orientation(data, size);
    const bool swap = orientation_swaps_sides(out.orientation);
    out.file_width = swap ? h : w;
    out.file_height = swap ? w : h;
    const FittedTarget target = fitted_target(out.file_width, out.file_height, max_width, max_height);
    if (target.width < 1) return out;
    // The fitted size in the file's own orientation.
    const std::int32_t fw = swap ? target.height : target.width, fh = swap ? target.width : target.height;
    PictureSize scaled{w, h};
    platform::jpeg_reduced_size(w, h, fw, fh, scaled.width, scaled.height);
    fs.decoded.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    if (!accept_jpeg_decode(shown, platform::decode_jpeg_reduced(data, size, w, h, scaled.width, scaled.height,
                                                                 fs.decoded.data())))
        return out;
    Color* canvas = canvas_row(target.y + 1) + target.x;
    const std::size_t stride = static_cast<std::size_t>(scaled.width);
    if (out.orientation == 1) {
        resample_colours(fs.decoded.data(), scaled.width, scaled.height, stride, fw, fh, 0, 0, fw, fh, canvas,
                         CANVAS_WIDTH);
    } else {
        fs.reduced.resize(static_cast<std::size_t>(fw) * fh);
        resample_colours(fs.decoded.data(), scaled.width, scaled.height, stride, fw, fh, 0, 0, fw, fh,
                         fs.reduced.data(), static_cast<std::size_t>(fw));
        orient_colours(fs.reduced.data(), fw, fh, static_cast<std::size_t>(fw), out.orientation, canvas, CANVAS_WIDTH);
    }
    return register_fitted(target, out, name);
}

}  // namespace

FittedLoad load_jpeg_fitted(const std::filesystem::path& path, const std::string& name, std::int32_t max_width,
                            std::int32_t max_height) {
    const FittedLoad out = decode_fitted(path, name, max_width, max_height);
    release_large_buffers();
    return out;
}

void reset_jpeg_fitted_state() {
    platform::reset_jpeg_decoder();
    fs = FittedState{};
}

}  // namespace diridodur
