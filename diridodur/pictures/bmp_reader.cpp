#include "diridodur/pictures/bmp_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "diridodur/graphics/message_box.h"
#include "diridodur/pictures/bmp_file_internal.h"  // BMP headers and rows, read as the BMP reader reads them
#include "diridodur/pictures/picture_file_internal.h"  // load_picture_file opens a BMP by the name given
#include "diridodur/pictures/bmp_reader_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // canvas_row: the reader writes whole rows
#include "diridodur/platform/codecs/byte_reader.h"
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/system/page_memory.h"

namespace diridodur {
namespace {

constexpr std::int32_t ROWS_PER_BATCH = 16;
constexpr std::size_t STAGING_STRIDE = std::size_t{STAGING_WIDTH} * 3;

// The staging area keeps each pixel as the file has it (blue, green, red), so a load
// writes three bytes per pixel there instead of four. The top byte of a colour can
// only come from set_bmp_pixel; it is kept apart and looked at once one was set.
struct BmpState {
    BmpHeadBytes header{};                                                 // of the last file read
    std::array<std::uint8_t, STAGING_STRIDE * STAGING_HEIGHT> staging{};  // row-major, (1, 1) first
    std::array<std::uint8_t, std::size_t{STAGING_WIDTH} * STAGING_HEIGHT> top{};
    bool top_used = false;
    std::array<std::uint8_t, 4> pad_sink{};
    bool reading = false;  // cleared by every message: pixels are read only while set
};
BmpState bs;

// The fields of the header area.
BmpHeader parse_header() { return parse_bmp_header(bs.header); }

std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Row y (1..769) of the staging area: its bytes, and the top bytes of its colours.
std::uint8_t* staging_row(std::int64_t y) { return &bs.staging[static_cast<std::size_t>(y - 1) * STAGING_STRIDE]; }
std::uint8_t* top_row(std::int64_t y) { return &bs.top[static_cast<std::size_t>(y - 1) * STAGING_WIDTH]; }

void bmp_message(const std::string& text) {
    message_box("Bmp Files", text, "OK", "!", "APPLICATION");
    bs.reading = false;
}

void decode_row(const std::uint8_t* p, std::int32_t width, Color* out) { decode_bmp_row(p, width, out); }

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

// The pixel rows of a 24-bit file that passed every check, where locate_bmp_rows
// finds them. A file too short for its rows is refused before a single staging pixel
// changes. True when every row was read.
bool read_rows(platform::FileReader& file, const BmpHeader& header, const std::string& path,
               const CanvasTarget* target) {
    BmpRows layout;
    if (!locate_bmp_rows(header, file.size, path, bmp_message, layout)) return false;
    const std::int32_t width = layout.width;
    const bool top_down = layout.top_down;
    const std::int64_t height = layout.height;
    if (width <= 0 || height <= 0) return true;                          // no pixel to read
    if (width > STAGING_WIDTH || height > STAGING_HEIGHT) return false;  // the size check has said so already
    const std::size_t data_bytes = layout.data_bytes, pad = layout.pad;
    auto refuse = [&] { bmp_message("Cannot load damaged bmp file " + path + " (it ends inside its pixel rows)"); };
    if (!platform::seek_file(file, layout.start)) {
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
    BmpHeadBytes head{};
    bool whole = false;
    const bool known = read_bmp_head(file, path, bmp_message, head, whole);
    // The header area takes every whole header, also one the reader cannot decode.
    if (whole) bs.header = head;
    if (!known) return false;
    const BmpHeader h = parse_header();
    check_bmp_header(h, true, bmp_message);
    if (!bs.reading) return false;
    return read_rows(file, h, path, target);
}

}  // namespace

void read_bmp(const std::string& path) { read_file(path, nullptr); }

std::int32_t bmp_width() { return parse_header().width; }
std::int32_t bmp_height() { return bmp_picture_height(parse_header().height); }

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
