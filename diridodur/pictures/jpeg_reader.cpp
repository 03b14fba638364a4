#include "diridodur/pictures/jpeg_reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/message_box.h"
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // the frame is probed before any decoding
#include "diridodur/pictures/jpeg_reader_internal.h"
#include "diridodur/pictures/picture_path_internal.h"  // the picture is named after its path
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the decoder writes whole rows
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/codecs/jpeg_decoder.h"

namespace diridodur {
namespace {

// Buffers larger than this are released after each use, so that one huge picture
// does not keep its memory for the rest of the run.
constexpr std::size_t KEPT_BYTES = std::size_t{16} << 20;

struct ReaderState {
    std::vector<std::uint8_t> file;   // the bytes of the file being decoded
    std::unique_ptr<Color[]> pixels;  // the decoded image, rows top first
    std::size_t capacity = 0;         // colours pixels holds
};
ReaderState rs;

struct Image {
    std::int32_t width = 0, height = 0;
    const Color* pixels = nullptr;  // row-major; the top byte of each colour is not cleared yet
};

std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

void jpeg_message(const std::string& text) { message_box("Jpeg Files", text, "OK", "!", "APPLICATION"); }

std::string size_text(std::int32_t w, std::int32_t h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

bool accept_jpeg_frame(const std::string& path, const JpegFrame& frame) {
    const std::string cannot = "Cannot load jpeg file " + path;
    switch (frame.status) {
        case JpegProbe::found:
            break;
        case JpegProbe::cannot_open:
            jpeg_message("Could not open jpeg file " + path);
            return false;
        case JpegProbe::file_too_large:
            jpeg_message(cannot + " (it is larger than 256 MiB)");
            return false;
        case JpegProbe::not_jpeg:
            jpeg_message(cannot + " (it is not a JPEG file)");
            return false;
        case JpegProbe::ends_early:
            jpeg_message("Cannot load damaged jpeg file " + path + " (it ends early)");
            return false;
        case JpegProbe::damaged:
            jpeg_message("Cannot load damaged jpeg file " + path);
            return false;
        case JpegProbe::no_frame:
            jpeg_message(cannot + " (it has no frame header)");
            return false;
        case JpegProbe::unsupported_frame:
            jpeg_message(cannot + " (its kind of JPEG is not supported)");
            return false;
    }
    if (frame.width == 0 || frame.height == 0) {
        jpeg_message(cannot + " (its size is " + size_text(frame.width, frame.height) + ")");
        return false;
    }
    if (jpeg_decode_memory(frame) > JPEG_MEMORY_LIMIT) {
        jpeg_message(cannot + " (it is very large: " + size_text(frame.width, frame.height) + ")");
        return false;
    }
    return true;
}

bool accept_jpeg_decode(const std::string& path, platform::JpegDecode result) {
    switch (result) {
        case platform::JpegDecode::ok:
            return true;
        case platform::JpegDecode::cannot_start:
            jpeg_message("Cannot load jpeg file " + path + " (the decoder cannot start)");
            return false;
        case platform::JpegDecode::ends_early:
            jpeg_message("Cannot load damaged jpeg file " + path + " (it ends early)");
            return false;
        case platform::JpegDecode::damaged:
        case platform::JpegDecode::size_differs:  // not what its header says
            break;
    }
    jpeg_message("Cannot load damaged jpeg file " + path);
    return false;
}

namespace {

bool reserve_pixels(std::size_t n) {
    if (n <= rs.capacity) return true;
    rs.pixels.reset();
    rs.capacity = 0;
    // Not value-initialised: the decoder writes every pixel.
    rs.pixels.reset(new (std::nothrow) Color[n]);
    if (!rs.pixels) return false;
    rs.capacity = n;
    return true;
}

void release_large_buffers() {
    if (rs.capacity * sizeof(Color) > KEPT_BYTES) {
        rs.pixels.reset();
        rs.capacity = 0;
    }
    if (rs.file.capacity() > KEPT_BYTES) std::vector<std::uint8_t>().swap(rs.file);
}

// Probes and decodes the file; the image stays valid until the next decode.
bool decode(const std::string& path, Image& out) {
    const JpegFrame frame = probe_jpeg_file(path, rs.file);
    if (!accept_jpeg_frame(path, frame)) return false;
    const std::int32_t width = frame.width, height = frame.height;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!reserve_pixels(n)) {
        jpeg_message("Cannot load jpeg file " + path + " (it is very large: " + size_text(width, height) + ")");
        return false;
    }
    if (!accept_jpeg_decode(path, platform::decode_jpeg(rs.file.data(), rs.file.size(), width, height, rs.pixels.get())))
        return false;
    out = Image{width, height, rs.pixels.get()};
    return true;
}

// n colours without the decoder's filler byte on top.
void copy_colours(Color* __restrict dst, const Color* __restrict src, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), low24));
#endif
    for (; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
}

// The part of [first, first + length) inside [0, limit).
struct Span {
    std::int64_t lo, hi;  // hi excluded
};
Span clip(std::int64_t first, std::int64_t length, std::int64_t limit) {
    return Span{std::max<std::int64_t>(first, 0), std::min<std::int64_t>(first + length, limit)};
}

#if defined(__SSE2__)
// copy_colours for a picture too large to stay in the cache: the canvas lines are
// written without being read first.
void stream_colours(Color* __restrict dst, const Color* __restrict src, std::size_t n) {
    std::size_t i = 0;
    for (; i < n && reinterpret_cast<std::uintptr_t>(dst + i) % 16 != 0; ++i) dst[i] = src[i] & 0x00FFFFFFu;
    const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), low24));
    for (; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
}
#endif

// Image pixel (0, 0) onto canvas (x + 1, y + 1), as far as the canvas goes.
void copy_to_canvas(const Image& img, std::int32_t x, std::int32_t y) {
    const Span cols = clip(x, img.width, CANVAS_WIDTH);
    const Span rows = clip(y, img.height, CANVAS_HEIGHT);
    if (cols.lo >= cols.hi) return;
    auto copy = copy_colours;
#if defined(__SSE2__)
    if ((rows.hi - rows.lo) * (cols.hi - cols.lo) * sizeof(Color) > (std::size_t{1} << 20)) copy = stream_colours;
#endif
    for (std::int64_t r = rows.lo; r < rows.hi; ++r)
        copy(canvas_row(static_cast<std::int32_t>(r + 1)) + cols.lo,
                     img.pixels + static_cast<std::size_t>(r - y) * img.width + (cols.lo - x),
                     static_cast<std::size_t>(cols.hi - cols.lo));
#if defined(__SSE2__)
    _mm_sfence();  // the streamed lines are in place before anyone reads the canvas
#endif
}

// Image pixel (0, 0) onto surface pixel (x, y), clipped to the surface.
void copy_to_surface(platform::Bitmap& surface, const Image& img, std::int64_t x, std::int64_t y) {
    const Span cols = clip(x, img.width, surface.width);
    const Span rows = clip(y, img.height, surface.height);
    if (cols.lo >= cols.hi) return;
    for (std::int64_t r = rows.lo; r < rows.hi; ++r)
        copy_colours(&surface.pixels[static_cast<std::size_t>(r) * surface.width + cols.lo],
                     img.pixels + static_cast<std::size_t>(r - y) * img.width + (cols.lo - x),
                     static_cast<std::size_t>(cols.hi - cols.lo));
}

void draw_image(const Image& img, std::int64_t x, std::int64_t y) {
    platform::Bitmap* surface = platform::dc_target(surface_dc());
    if (surface) copy_to_surface(*surface, img, x, y);
}

}  // namespace

void load_jpeg_picture(const std::string& path) {
    const std::string name = split_picture_path(path).base;
    Image img;
    if (decode(path, img)) {
        const std::int32_t lx = load_position_x(), ly = load_position_y();
        copy_to_canvas(img, lx, ly);
        // The whole image is the drawn area: (lx, ly) is the corner before its first pixel.
        register_picture(name, lx, ly, wrap(std::int64_t{lx} + img.width), wrap(std::int64_t{ly} + img.height));
    }
    release_large_buffers();
}

void draw_jpeg(const std::string& path, std::int32_t x, std::int32_t y) {
    Image img;
    if (decode(path, img)) draw_image(img, x, y);
    release_large_buffers();
}

void draw_jpeg_centred(const std::string& path) {
    Image img;
    if (decode(path, img)) draw_image(img, (std::int64_t{screen_width()} - img.width) / 2,
                                      (std::int64_t{screen_height()} - img.height) / 2);
    release_large_buffers();
}

void draw_jpeg_tiled(const std::string& path) {
    Image img;
    if (decode(path, img)) {
        // Tiles go left to right until one reaches the right edge, then the next row
        // starts, until a row would start at or below the bottom edge. The first tile
        // is always drawn.
        const std::int64_t w = img.width, h = img.height, sw = screen_width(), sh = screen_height();
        std::int64_t i = 0, j = 0;
        do {
            draw_image(img, w * i, h * j);
            if (sw <= w * (i + 1)) {
                i = 0;
                ++j;
            } else {
                ++i;
            }
        } while (sh > h * j);
    }
    release_large_buffers();
}

void reset_jpeg_reader_state() {
    platform::reset_jpeg_decoder();
    rs.pixels.reset();
    rs.capacity = 0;
    std::vector<std::uint8_t>().swap(rs.file);
}

}  // namespace diridodur
