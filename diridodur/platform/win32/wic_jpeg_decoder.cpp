// JPEG decoding on Windows: the Windows Imaging Component, straight from the file's bytes
// in memory into the caller's pixels.
#include "diridodur/platform/jpeg_decoder.h"

#include "diridodur/platform/win32/wic.h"

namespace platform {

JpegDecode decode_jpeg(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                       Color* pixels) {
    std::int32_t w = 0, h = 0;
    // The probe has checked the size; WIC is only told the largest side it may give.
    switch (win32::wic_decode(data, size, 65535, width, height, w, h, pixels, nullptr)) {
        case win32::WicResult::ok:
            win32::swap_red_blue(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            return JpegDecode::ok;
        case win32::WicResult::cannot_start: return JpegDecode::cannot_start;
        case win32::WicResult::ends_early: return JpegDecode::ends_early;
        case win32::WicResult::size_differs:
        case win32::WicResult::too_large: return JpegDecode::size_differs;
        case win32::WicResult::damaged: break;
    }
    // WIC does not say why: a file whose image data began (a start-of-scan marker) but
    // stops before the end-of-image marker was cut short.
    const bool has_end = size >= 2 && data[size - 2] == 0xFF && data[size - 1] == 0xD9;
    bool has_scan = false;
    for (std::size_t i = 0; i + 1 < size && !has_scan; ++i) has_scan = data[i] == 0xFF && data[i + 1] == 0xDA;
    return has_scan && !has_end ? JpegDecode::ends_early : JpegDecode::damaged;
}

// WIC reads the header as it decodes; the probe has read the same header already.
bool jpeg_header_agrees(const std::uint8_t*, std::size_t size, std::int32_t width, std::int32_t height) {
    return size > 0 && width > 0 && height > 0;
}

// WIC's own scaler would reduce with its interpolation, not the library's area average:
// the file is decoded whole and the library reduces it.
void jpeg_reduced_size(std::int32_t width, std::int32_t height, std::int32_t, std::int32_t, std::int32_t& reduced_width,
                       std::int32_t& reduced_height) {
    reduced_width = width;
    reduced_height = height;
}

JpegDecode decode_jpeg_reduced(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                               std::int32_t reduced_width, std::int32_t reduced_height, Color* pixels) {
    if (reduced_width != width || reduced_height != height) return JpegDecode::size_differs;
    return decode_jpeg(data, size, width, height, pixels);
}

void reset_jpeg_decoder() { win32::wic_release(); }

}  // namespace platform
