#include "diridodur/pictures/bmp_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DIRIDODUR_BMP_SSSE3 1
#endif

#include "diridodur/graphics/message_box.h"
#include "diridodur/pictures/picture_file_internal.h"
#include "diridodur/pictures/bmp_reader_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"
#include "diridodur/platform/byte_reader.h"
#include "diridodur/platform/files.h"
#include "diridodur/platform/page_memory.h"

namespace diridodur {
namespace {

constexpr std::size_t HEADER_SIZE = 54;
constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::size_t INFO_SIZE_END = 18;  // the info header's own size field ends here
constexpr std::int32_t ROWS_PER_BATCH = 16;
constexpr std::size_t STAGING_STRIDE = std::size_t{STAGING_WIDTH} * 3;

// The staging area keeps each pixel as the file has it (blue, green, red), so a load
// writes three bytes per pixel there instead of four. The top byte of a colour can
// only come from set_bmp_pixel; it is kept apart and looked at once one was set.
struct BmpState {
    std::array<std::uint8_t, HEADER_SIZE> header{};                        // of the last file read
    std::array<std::uint8_t, STAGING_STRIDE * STAGING_HEIGHT> staging{};  // row-major, (1, 1) first
    std::array<std::uint8_t, std::size_t{STAGING_WIDTH} * STAGING_HEIGHT> top{};
    bool top_used = false;
    std::array<std::uint8_t, 4> pad_sink{};
    bool reading = false;  // cleared by every message: pixels are read only while set
};
BmpState bs;

struct Header {
    std::uint32_t pixel_offset = 0;  // bfOffBits
    std::uint32_t info_size = 0;     // biSize
    std::int32_t width = 0, height = 0;
    std::uint16_t bit_count = 0;
    std::uint32_t compression = 0;
};

// The info headers that begin with the 40 bytes of BITMAPINFOHEADER (the later
// versions add colour masks and colour space after them). The old 12-byte one keeps
// 16-bit sizes elsewhere: its fields are not read as these.
bool decoded_info_size(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

// The fields of the header area; for an info header the reader does not decode only
// its offset and size, the rest 0.
Header parse_header() {
    Header h;
    platform::ByteReader r = platform::make_reader(bs.header.data(), bs.header.size());
    platform::seek(r, 10);
    platform::read_u32(r, h.pixel_offset);
    platform::read_u32(r, h.info_size);
    if (!decoded_info_size(h.info_size)) return h;
    platform::read_i32(r, h.width);
    platform::read_i32(r, h.height);
    platform::skip(r, 2);  // planes
    platform::read_u16(r, h.bit_count);
    platform::read_u32(r, h.compression);
    return h;
}

// The header keeps the file's signed height; a negative one marks rows stored top row
// first, and the picture is as tall as its absolute value (the lowest value, which has
// none in 32 bits, as the highest).
std::int32_t picture_height(std::int32_t h) { return h >= 0 ? h : h == INT32_MIN ? INT32_MAX : -h; }

std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Row y (1..769) of the staging area: its bytes, and the top bytes of its colours.
std::uint8_t* staging_row(std::int64_t y) { return &bs.staging[static_cast<std::size_t>(y - 1) * STAGING_STRIDE]; }
std::uint8_t* top_row(std::int64_t y) { return &bs.top[static_cast<std::size_t>(y - 1) * STAGING_WIDTH]; }

void bmp_message(const std::string& text) {
    message_box("Bmp Files", text, "OK", "!", "APPLICATION");
    bs.reading = false;
}

// Blue, green, red bytes to colours; `p` holds exactly 3 * width bytes.
void decode_row_plain(const std::uint8_t* p, std::int32_t width, Color* out) {
    for (std::int32_t x = 0; x < width; ++x, p += 3)
        out[x] = static_cast<Color>(p[2]) | (static_cast<Color>(p[1]) << 8) | (static_cast<Color>(p[0]) << 16);
}

#ifdef DIRIDODUR_BMP_SSSE3
// Four pixels per byte shuffle; the shuffle reads 16 bytes for 12, so it stops while
// 16 bytes are left and the plain loop takes the rest.
__attribute__((target("ssse3"))) void decode_row_ssse3(const std::uint8_t* p, std::int32_t width, Color* out) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    std::int32_t x = 0;
    for (; static_cast<std::size_t>(x) * 3 + 16 <= bytes; x += 4) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + static_cast<std::size_t>(x) * 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(in, order));
    }
    decode_row_plain(p + static_cast<std::size_t>(x) * 3, width - x, out + x);
}

const bool has_ssse3 = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
#endif

void decode_row(const std::uint8_t* p, std::int32_t width, Color* out) {
#ifdef DIRIDODUR_BMP_SSSE3
    if (has_ssse3) return decode_row_ssse3(p, width, out);
#endif
    decode_row_plain(p, width, out);
}

// Pixels x_lo..x_hi of staging row y (within the staging area) as colours.
void staged_colours(std::int64_t y, std::int64_t x_lo, std::int64_t x_hi, Color* out) {
    const std::int32_t n = static_cast<std::int32_t>(x_hi - x_lo + 1);
    decode_row(staging_row(y) + (x_lo - 1) * 3, n, out);
    if (!bs.top_used) return;
    const std::uint8_t* top = top_row(y) + (x_lo - 1);
    for (std::int32_t i = 0; i < n; ++i) out[i] |= static_cast<Color>(top[i]) << 24;
}

// Where the loader will copy the staging rows: the load position. Copying each row
// while its bytes are still in the cache saves reading the staging area back.
struct CanvasTarget {
    std::int32_t x = 0, y = 0;
};

// Row y of the picture, its file bytes at p, into the canvas at the target, as far as
// the canvas goes.
void decode_row_to_canvas(const std::uint8_t* p, std::int32_t y, std::int32_t width, const CanvasTarget& t) {
    const std::int64_t cy = std::int64_t{t.y} + y;
    if (cy < 1 || cy > CANVAS_HEIGHT) return;
    const std::int64_t x_lo = std::max<std::int64_t>(1, 1 - std::int64_t{t.x});
    const std::int64_t x_hi = std::min<std::int64_t>(width, CANVAS_WIDTH - std::int64_t{t.x});
    if (x_lo > x_hi) return;
    decode_row(p + (x_lo - 1) * 3, static_cast<std::int32_t>(x_hi - x_lo + 1),
               canvas_row(static_cast<std::int32_t>(cy)) + (t.x + x_lo - 1));
}

// The pixel rows of a 24-bit file that passed every check: bottom row first, or top
// row first when the header's height is negative. They start at bfOffBits when that
// lies past the headers and the rows fit the file from there, at byte 54 otherwise
// (where files that leave bfOffBits wrong keep them). A file too short for its rows is
// refused before a single staging pixel changes; only the padding after the last row
// may be missing, as no pixel lies there. True when every row was read.
bool read_rows(platform::FileReader& file, const Header& header, const std::string& path,
               const CanvasTarget* target) {
    const std::int32_t width = header.width, signed_height = header.height;
    const bool top_down = signed_height < 0;
    const std::int64_t height = picture_height(signed_height);
    if (width <= 0 || height <= 0) return true;                          // no pixel to read
    if (width > STAGING_WIDTH || height > STAGING_HEIGHT) return false;  // the size check has said so already
    const std::size_t data_bytes = static_cast<std::size_t>(width) * 3;
    const std::size_t pad = data_bytes % 4 == 0 ? 0 : 4 - data_bytes % 4;
    const std::size_t row_bytes = data_bytes + pad;
    const std::uint64_t data_size = std::uint64_t(height) * row_bytes - pad;
    const std::uint64_t start =
        header.pixel_offset >= HEADER_SIZE && header.pixel_offset + data_size <= file.size ? header.pixel_offset
                                                                                          : HEADER_SIZE;
    auto refuse = [&] { bmp_message("Cannot load damaged bmp file " + path + " (it ends inside its pixel rows)"); };
    if (file.size < start + data_size || !platform::seek_file(file, start)) {
        refuse();
        return false;
    }
    // Staging row of the k-th row in the file (k = 0 first).
    auto row_y = [&](std::int64_t k) { return static_cast<std::int32_t>(top_down ? k + 1 : height - k); };
    // The file's rows go straight into their staging rows, the padding into a sink; a
    // batch is small enough to still be in the cache when it is copied into the canvas.
    for (std::int64_t done = 0; done < height;) {
        const std::int64_t rows = std::min<std::int64_t>(height - done, ROWS_PER_BATCH);
        std::array<platform::FilePart, 2 * ROWS_PER_BATCH> parts;
        std::size_t n = 0;
        for (std::int64_t k = done; k < done + rows; ++k) {
            parts[n++] = platform::FilePart{staging_row(row_y(k)), data_bytes};
            if (pad > 0 && k + 1 < height) parts[n++] = platform::FilePart{bs.pad_sink.data(), pad};
        }
        if (!platform::read_file_parts(file, parts.data(), n)) {  // the file shrank while we read it
            refuse();
            return false;
        }
        for (std::int64_t k = done; k < done + rows; ++k) {
            const std::int32_t y = row_y(k);
            if (bs.top_used) std::memset(top_row(y), 0, static_cast<std::size_t>(width));
            if (target) decode_row_to_canvas(staging_row(y), y, width, *target);
        }
        done += rows;
    }
    return true;
}

// read_bmp, also copying the rows into the canvas when a target is given. True when
// the staging area now holds the whole picture the header describes.
bool read_file(const std::string& path, const CanvasTarget* target) {
    bs.reading = true;
    platform::FileReader file;
    // Only plain files count: a directory or a device cannot be a picture.
    if (!platform::open_file(path, file)) {
        bmp_message("Could not open bmp file " + path);
        return false;
    }
    std::array<std::uint8_t, HEADER_SIZE> head{};
    const std::size_t got = platform::read_file_bytes(file, head.data(), head.size());
    // The info header's size says how to read the rest: first of all.
    std::uint32_t info_size = 0;
    if (got >= INFO_SIZE_END) {
        platform::ByteReader r = platform::make_reader(head.data() + FILE_HEADER_SIZE, 4);
        platform::read_u32(r, info_size);
    }
    if (got >= INFO_SIZE_END && !decoded_info_size(info_size)) {
        if (got == head.size()) bs.header = head;
        bmp_message("Cannot load bmp files with a " + std::to_string(info_size) + " byte header !");
        return false;
    }
    if (got != head.size()) {
        bmp_message("Cannot load damaged bmp file " + path + " (it ends inside its header)");
        return false;
    }
    bs.header = head;
    const Header h = parse_header();
    // The picture's size as the user sees it: a top-down file is as tall as its
    // height's absolute value (which may not fit 32 bits for the lowest value).
    const std::string size = std::to_string(h.width) + "x" + std::to_string(std::abs(std::int64_t{h.height}));
    if (h.width > STAGING_WIDTH || std::abs(std::int64_t{h.height}) > STAGING_HEIGHT)
        bmp_message("This BMP file is very large (" + size + ")");
    if (h.width <= 0 || h.height == 0) bmp_message("This BMP file is empty (" + size + ")");
    if (h.compression != 0) bmp_message("Cannot load compressed bmp files !");
    // Only 24-bit pixels are decoded; every other depth is said so, not skipped quietly.
    if (h.bit_count != 24) bmp_message("Cannot load " + std::to_string(h.bit_count) + " bit bmp files !");
    if (!bs.reading) return false;
    return read_rows(file, h, path, target);
}

}  // namespace

void read_bmp(const std::string& path) { read_file(path, nullptr); }

std::int32_t bmp_width() { return parse_header().width; }
std::int32_t bmp_height() { return picture_height(parse_header().height); }

Color get_bmp_pixel(std::int32_t x, std::int32_t y) {
    if (x < 1 || x > STAGING_WIDTH || y < 1 || y > STAGING_HEIGHT) return 0;
    Color c = 0;
    staged_colours(y, x, x, &c);
    return c;
}

void set_bmp_pixel(std::int32_t x, std::int32_t y, Color colour) {
    if (x < 1 || x > STAGING_WIDTH || y < 1 || y > STAGING_HEIGHT) return;
    std::uint8_t* p = staging_row(y) + (x - 1) * 3;
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
    const std::uint8_t top = static_cast<std::uint8_t>(colour >> 24);
    if (top != 0) bs.top_used = true;
    if (bs.top_used) top_row(y)[x - 1] = top;
}

void reset_bmp_reader() {
    // Cleared in place, the large areas by giving their pages back: they are too large
    // for a temporary, and writing zeros would make every page resident.
    bs.header.fill(0);
    platform::zero_memory(bs.staging.data(), sizeof bs.staging);
    platform::zero_memory(bs.top.data(), sizeof bs.top);
    bs.top_used = false;
    bs.pad_sink.fill(0);
    bs.reading = false;
}

void load_bmp_picture(const std::string& name) { load_bmp_file(name + ".bmp", name); }

void load_bmp_file(const std::string& file, const std::string& name) {
    const CanvasTarget target{load_position_x(), load_position_y()};
    const bool copied = read_file(file, &target);
    const std::int32_t w = bmp_width(), h = bmp_height();
    if (!copied) {
        // Whatever the reader left is copied, at the header's size even when that is
        // beyond the staging area: targets outside the canvas are skipped, staging
        // pixels beyond its edge read as black.
        const std::int64_t x_lo = std::max<std::int64_t>(1, 1 - std::int64_t{target.x});
        const std::int64_t x_hi = std::min<std::int64_t>(w, CANVAS_WIDTH - std::int64_t{target.x});
        const std::int64_t y_lo = std::max<std::int64_t>(1, 1 - std::int64_t{target.y});
        const std::int64_t y_hi = std::min<std::int64_t>(h, CANVAS_HEIGHT - std::int64_t{target.y});
        for (std::int64_t y = y_lo; x_lo <= x_hi && y <= y_hi; ++y) {
            Color* out = canvas_row(static_cast<std::int32_t>(target.y + y)) + (target.x + x_lo - 1);
            const std::int64_t staged_hi = y <= STAGING_HEIGHT ? std::min<std::int64_t>(x_hi, STAGING_WIDTH) : x_lo - 1;
            const std::size_t staged = static_cast<std::size_t>(std::max<std::int64_t>(0, staged_hi - x_lo + 1));
            if (staged > 0) staged_colours(y, x_lo, x_lo + static_cast<std::int64_t>(staged) - 1, out);
            std::memset(out + staged, 0, (static_cast<std::size_t>(x_hi - x_lo + 1) - staged) * sizeof(Color));
        }
    }
    // The whole file is the drawn area: (x, y) is the corner before its first pixel, so
    // a picture saved and loaded again keeps every row and column.
    register_picture(name, target.x, target.y, wrap(std::int64_t{target.x} + w), wrap(std::int64_t{target.y} + h));
}

}  // namespace diridodur
