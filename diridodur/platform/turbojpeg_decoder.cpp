// JPEG decoding on Linux: libjpeg-turbo's TurboJPEG API.
#include <turbojpeg.h>

#include <cstring>

#include "diridodur/platform/jpeg_decoder.h"

namespace platform {
namespace {

struct DecoderState {
    tjhandle decoder = nullptr;
};
DecoderState ds;

// Adobe's inverted CMYK, as libjpeg-turbo's own tools turn it into RGB: each of red,
// green, blue is its ink value times black / 255, rounded.
void cmyk_to_rgb(Color* pixels, std::size_t n) {
    auto scale = [](std::uint32_t ink, std::uint32_t k) { return (2 * ink * k + 255) / 510; };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = pixels[i];
        const std::uint32_t c = v & 0xFF, m = (v >> 8) & 0xFF, y = (v >> 16) & 0xFF, k = v >> 24;
        pixels[i] = scale(c, k) | (scale(m, k) << 8) | (scale(y, k) << 16);
    }
}

// The decoder's complaint: a file cut short is told apart.
JpegDecode failure() {
    const char* why = tjGetErrorStr2(ds.decoder);
    return why && std::strcmp(why, "Premature end of JPEG file") == 0 ? JpegDecode::ends_early : JpegDecode::damaged;
}

}  // namespace

JpegDecode decode_jpeg(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                       Color* pixels) {
    if (!ds.decoder) ds.decoder = tjInitDecompress();
    if (!ds.decoder) return JpegDecode::cannot_start;
    int w = 0, h = 0, subsampling = 0, colour_space = 0;
    const unsigned long n = size;
    if (tjDecompressHeader3(ds.decoder, data, n, &w, &h, &subsampling, &colour_space) != 0) return failure();
    if (w != width || h != height) return JpegDecode::size_differs;
    // CMYK and YCCK files can only be decoded to CMYK; they are turned into RGB here.
    const bool cmyk = colour_space == TJCS_CMYK || colour_space == TJCS_YCCK;
    // A warning means damaged data: the image would show grey or garbled parts.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(ds.decoder, data, n, reinterpret_cast<unsigned char*>(pixels), w, w * 4, h,
                      cmyk ? TJPF_CMYK : TJPF_RGBX, flags) != 0)
        return failure();
    if (cmyk) cmyk_to_rgb(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return JpegDecode::ok;
}

void reset_jpeg_decoder() {
    if (ds.decoder) tjDestroy(ds.decoder);
    ds.decoder = nullptr;
}

}  // namespace platform
