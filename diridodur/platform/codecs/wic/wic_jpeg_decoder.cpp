// JPEG decoding on Windows: the Windows Imaging Component, straight from the file's bytes
// in memory into the caller's pixels.
#include "diridodur/platform/codecs/jpeg_decoder.h"

#include "diridodur/platform/codecs/wic/wic.h"

namespace diridodur::platform {
namespace {

std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

// WIC decodes past a restart marker that has no place in the image data (no restart
// interval declared, or out of turn) and leaves the rows after it garbled without a
// word; libjpeg warns of corrupt data there. Such a file is damaged on both systems.
bool restart_markers_out_of_place(const std::uint8_t* data, std::size_t size) {
    std::uint32_t interval = 0;
    std::size_t i = 2;  // after the start of the image
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return false;  // not a segment: left to the decoder
        const std::uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) return false;  // the end of the image
        const std::size_t length = be16(data + i + 2);
        if (marker == 0xDD && i + 6 <= size) interval = be16(data + i + 4);
        i += 2 + length;
        if (marker != 0xDA) continue;
        // The scan's entropy-coded data, up to the next marker that is not a restart.
        std::uint32_t expected = 0;
        while (i + 1 < size) {
            if (data[i] != 0xFF || data[i + 1] == 0x00) {
                ++i;
                continue;
            }
            const std::uint8_t m = data[i + 1];
            if (m == 0xFF) {
                ++i;
                continue;
            }
            if (m < 0xD0 || m > 0xD7) break;
            if (interval == 0 || m != 0xD0 + expected) return true;
            expected = (expected + 1) % 8;
            i += 2;
        }
    }
    return false;
}

}  // namespace

JpegDecode decode_jpeg(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                       Color* pixels) {
    if (restart_markers_out_of_place(data, size)) return JpegDecode::damaged;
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

}  // namespace diridodur::platform
