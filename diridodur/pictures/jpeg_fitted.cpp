#include "diridodur/pictures/jpeg_fitted.h"

#include <vector>

#include "diridodur/graphics/message_box.h"
#include "diridodur/pictures/jpeg_orientation.h"
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/pictures/picture_path.h"
#include "diridodur/pictures/picture_scaling.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/jpeg_probe_internal.h"
#include "diridodur/pictures/picture_store_internal.h"
#include "diridodur/platform/jpeg_decoder.h"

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

void copy_masked(const Color* src, std::int32_t w, std::int32_t h, std::size_t src_stride, Color* dst,
                 std::size_t dst_stride) {
    for (std::int32_t y = 0; y < h; ++y) {
        const Color* s = src + static_cast<std::size_t>(y) * src_stride;
        Color* d = dst + static_cast<std::size_t>(y) * dst_stride;
        for (std::int32_t x = 0; x < w; ++x) d[x] = s[x] & 0x00FFFFFFu;
    }
}

// Decodes, reduces and turns the photo into the canvas at the load position.
FittedLoad decode_fitted(const std::string& path, std::int32_t max_width, std::int32_t max_height) {
    FittedLoad out;
    const JpegFrame frame = probe_jpeg_file(path, fs.file);
    // Files the reader refuses before decoding: it says why.
    if (frame.status != JpegProbe::found || frame.width == 0 || frame.height == 0 ||
        jpeg_decode_memory(frame) > JPEG_MEMORY_LIMIT) {
        load_jpeg_picture(path);
        return out;
    }
    const std::uint8_t* data = fs.file.data();
    const std::size_t size = fs.file.size();
    const std::int32_t w = frame.width, h = frame.height;
    if (!platform::jpeg_header_agrees(data, size, w, h)) {
        message_box("Jpeg Files", "Cannot load damaged jpeg file " + path, "OK", "!", "APPLICATION");
        return out;
    }
    out.orientation = jpeg_orientation(data, size);
    const bool swap = orientation_swaps_sides(out.orientation);
    out.file_width = swap ? h : w;
    out.file_height = swap ? w : h;
    const std::int32_t lx = load_position_x(), ly = load_position_y();
    const PictureSize fit = fit_size(out.file_width, out.file_height, std::min(max_width, CANVAS_WIDTH - lx),
                                     std::min(max_height, CANVAS_HEIGHT - ly));
    if (fit.width < 1 || lx < 0 || ly < 0) return out;
    // The fitted size in the file's own orientation.
    const std::int32_t fw = swap ? fit.height : fit.width, fh = swap ? fit.width : fit.height;
    PictureSize scaled{w, h};
    platform::jpeg_reduced_size(w, h, fw, fh, scaled.width, scaled.height);
    fs.decoded.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    if (platform::decode_jpeg_reduced(data, size, w, h, scaled.width, scaled.height, fs.decoded.data()) !=
        platform::JpegDecode::ok) {
        message_box("Jpeg Files", "Cannot load damaged jpeg file " + path, "OK", "!", "APPLICATION");
        return out;
    }
    Color* canvas = canvas_row(ly + 1) + lx;
    const bool same = scaled.width == fw && scaled.height == fh;
    if (out.orientation == 1) {
        if (same) copy_masked(fs.decoded.data(), fw, fh, static_cast<std::size_t>(fw), canvas, CANVAS_WIDTH);
        else resample_colours(fs.decoded.data(), scaled.width, scaled.height, static_cast<std::size_t>(scaled.width),
                              fw, fh, 0, 0, fw, fh, canvas, CANVAS_WIDTH);
    } else {
        const Color* upright_src = fs.decoded.data();
        if (!same) {
            fs.reduced.resize(static_cast<std::size_t>(fw) * fh);
            resample_colours(fs.decoded.data(), scaled.width, scaled.height, static_cast<std::size_t>(scaled.width), fw,
                             fh, 0, 0, fw, fh, fs.reduced.data(), static_cast<std::size_t>(fw));
            upright_src = fs.reduced.data();
        }
        orient_colours(upright_src, fw, fh, static_cast<std::size_t>(fw), out.orientation, canvas, CANVAS_WIDTH);
        if (same) copy_masked(canvas, fit.width, fit.height, CANVAS_WIDTH, canvas, CANVAS_WIDTH);
    }
    out.width = fit.width;
    out.height = fit.height;
    out.loaded = true;
    return out;
}

}  // namespace

FittedLoad load_jpeg_fitted(const std::string& path, const std::string& name, std::int32_t max_width,
                            std::int32_t max_height) {
    FittedLoad out = decode_fitted(path, max_width, max_height);
    release_large_buffers();
    if (!out.loaded) return out;
    const std::int32_t lx = load_position_x(), ly = load_position_y();
    const std::int32_t entries = picture_count();
    // The drawn area runs from one column and row after the registered first corner to
    // the registered second corner.
    register_picture(split_picture_path(path).base, lx, ly, lx + out.width, ly + out.height);
    out.loaded = picture_count() == entries + 1 && rename_newest_picture(name);
    return out;
}

void reset_jpeg_fitted_state() {
    platform::reset_jpeg_decoder();
    fs = FittedState{};
}

}  // namespace diridodur
