#include "diridodur/pictures/jpeg_fitted.h"

#include <turbojpeg.h>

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

namespace diridodur {
namespace {

// Buffers larger than this are released after each load, as the reader does.
constexpr std::size_t KEPT_BYTES = std::size_t{16} << 20;

struct FittedState {
    tjhandle decoder = nullptr;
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

// The smallest scaled size of w x h that is at least want_w x want_h (the full size
// when no factor is smaller).
PictureSize scaled_size(std::int32_t w, std::int32_t h, std::int32_t want_w, std::int32_t want_h) {
    int n = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&n);
    PictureSize best{w, h};
    for (int i = 0; factors && i < n; ++i) {
        const std::int32_t sw = TJSCALED(w, factors[i]), sh = TJSCALED(h, factors[i]);
        if (sw >= want_w && sh >= want_h && std::int64_t{sw} * sh < std::int64_t{best.width} * best.height)
            best = {sw, sh};
    }
    return best;
}

// Adobe's inverted CMYK turned into RGB as the reader turns it.
void cmyk_to_rgb(Color* pixels, std::size_t n) {
    auto scale = [](std::uint32_t ink, std::uint32_t k) { return (2 * ink * k + 255) / 510; };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = pixels[i];
        const std::uint32_t c = v & 0xFF, m = (v >> 8) & 0xFF, y = (v >> 16) & 0xFF, k = v >> 24;
        pixels[i] = scale(c, k) | (scale(m, k) << 8) | (scale(y, k) << 16);
    }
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
    if (!fs.decoder) fs.decoder = tjInitDecompress();
    const unsigned char* data = fs.file.data();
    const unsigned long size = fs.file.size();
    int w = 0, h = 0, subsampling = 0, colour_space = 0;
    if (!fs.decoder || tjDecompressHeader3(fs.decoder, data, size, &w, &h, &subsampling, &colour_space) != 0 ||
        w != frame.width || h != frame.height) {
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
    const PictureSize scaled = scaled_size(w, h, fw, fh);
    fs.decoded.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    const bool cmyk = colour_space == TJCS_CMYK || colour_space == TJCS_YCCK;
    if (tjDecompress2(fs.decoder, data, size, reinterpret_cast<unsigned char*>(fs.decoded.data()), scaled.width,
                      scaled.width * 4, scaled.height, cmyk ? TJPF_CMYK : TJPF_RGBX,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        message_box("Jpeg Files", "Cannot load damaged jpeg file " + path, "OK", "!", "APPLICATION");
        return out;
    }
    if (cmyk) cmyk_to_rgb(fs.decoded.data(), fs.decoded.size());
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
    if (fs.decoder) tjDestroy(fs.decoder);
    fs = FittedState{};
}

}  // namespace diridodur
