// JPEG decoding at a reduced size on Linux: libjpeg-turbo's TurboJPEG API and its
// scaling factors, so a photograph fitted to a window never needs its full-size pixels.
#include <turbojpeg.h>

#include "diridodur/platform/jpeg_decoder.h"
#include "diridodur/platform/jpeg_decoder_internal.h"

namespace platform {
namespace {

struct DecoderState {
    tjhandle decoder = nullptr;
};
DecoderState ds;

// Creates the shared decompressor on first use. A failure leaves it null, so the next call tries
// again.
bool have_decoder() {
    if (!ds.decoder) ds.decoder = tjInitDecompress();
    return ds.decoder != nullptr;
}

}  // namespace

// Reads only the header; false also covers a missing decoder or an unreadable header.
bool jpeg_header_agrees(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height) {
    int w = 0, h = 0, subsampling = 0, colour_space = 0;
    return have_decoder() && tjDecompressHeader3(ds.decoder, data, size, &w, &h, &subsampling, &colour_space) == 0 &&
           w == width && h == height;
}

// Picks the smallest scaled size that still covers the wanted one, starting from full size, which
// stays if no factor fits. For 4000 x 3000 and a wanted 900 x 700, 1/4 gives 1000 x 750, while 1/8
// is too small.
void jpeg_reduced_size(std::int32_t width, std::int32_t height, std::int32_t want_width, std::int32_t want_height,
                       std::int32_t& reduced_width, std::int32_t& reduced_height) {
    int n = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&n);
    reduced_width = width;
    reduced_height = height;
    for (int i = 0; factors && i < n; ++i) {
        const std::int32_t sw = TJSCALED(width, factors[i]), sh = TJSCALED(height, factors[i]);
        if (sw >= want_width && sh >= want_height &&
            std::int64_t{sw} * sh < std::int64_t{reduced_width} * reduced_height) {
            reduced_width = sw;
            reduced_height = sh;
        }
    }
}

// The pixels must hold reduced_width x reduced_height colours, and the reduced size should come
// from jpeg_reduced_size: TurboJPEG decodes to the largest scaled size that fits, so another size
// could leave part of the buffer unwritten.
JpegDecode decode_jpeg_reduced(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                               std::int32_t reduced_width, std::int32_t reduced_height, Color* pixels) {
    if (!have_decoder()) return JpegDecode::cannot_start;
    int w = 0, h = 0, subsampling = 0, colour_space = 0;
    if (tjDecompressHeader3(ds.decoder, data, size, &w, &h, &subsampling, &colour_space) != 0) return JpegDecode::damaged;
    if (w != width || h != height) return JpegDecode::size_differs;
    // CMYK and YCCK files can only be decoded to CMYK; they are turned into RGB here.
    const bool cmyk = colour_space == TJCS_CMYK || colour_space == TJCS_YCCK;
    // Both formats take 4 bytes a pixel, so the CMYK conversion can work in place. Warnings count
    // as damage, and a failed decode may leave some pixels written.
    if (tjDecompress2(ds.decoder, data, size, reinterpret_cast<unsigned char*>(pixels), reduced_width,
                      reduced_width * 4, reduced_height, cmyk ? TJPF_CMYK : TJPF_RGBX,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return JpegDecode::damaged;
    if (cmyk) cmyk_to_rgb(pixels, static_cast<std::size_t>(reduced_width) * static_cast<std::size_t>(reduced_height));
    return JpegDecode::ok;
}

// Clearing the handle lets have_decoder create a new one later, and makes a repeated reset do
// nothing.
void reset_jpeg_decoder() {
    if (ds.decoder) tjDestroy(ds.decoder);
    ds.decoder = nullptr;
}

}  // namespace platform
